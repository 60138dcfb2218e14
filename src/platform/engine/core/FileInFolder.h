#pragma once
// Where a file of the data folder really is. The profile and the settings are the game's only
// when they lie inside its folder: a symbolic link is followed only to a regular file there (a
// link out of the folder, to /dev/zero or to a FIFO would make the game read or write elsewhere).

#include <filesystem>
#include <string>

namespace engine {

// Empty when `path` (a name inside `folder`) is absent, a regular file, or a symbolic link to a
// regular file inside `folder`; else what is wrong, naming the path: "is not a regular file",
// "is a symbolic link to ..., outside the data folder ...". `resolved`, when given, is set to
// the file the name leads to.
std::string FileInFolderProblem(const std::filesystem::path& path, const std::filesystem::path& folder,
                                std::filesystem::path* resolved = nullptr);

}  // namespace engine
