// A small stand-in for libFuzzer, so the fuzz targets run in every build of the suite:
//   fuzz_X --runs N [--seed S] [--dict FILE] CORPUS_DIR...
// runs each corpus file as it is, then N inputs made by mutating corpus files (bit flips, bytes
// set, inserted, erased or repeated, dictionary words, splices of two files). The same seed gives
// the same inputs, so a failure can be run again.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzTarget.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Words of a libFuzzer dictionary file: one "quoted" word a line, \xNN and \\ escapes.
std::vector<std::string> ReadDictionary(const fs::path& p) {
  std::vector<std::string> words;
  std::istringstream in(ReadFile(p));
  for (std::string line; std::getline(in, line);) {
    std::size_t open = line.find('"'), close = line.rfind('"');
    if (open == std::string::npos || close <= open) continue;
    std::string word;
    for (std::size_t i = open + 1; i < close; ++i) {
      if (line[i] == '\\' && i + 1 < close && line[i + 1] == 'x' && i + 3 < close) {
        word += static_cast<char>(std::stoi(line.substr(i + 2, 2), nullptr, 16));
        i += 3;
      } else if (line[i] == '\\' && i + 1 < close) {
        word += line[++i];
      } else {
        word += line[i];
      }
    }
    words.push_back(word);
  }
  return words;
}

class Mutator {
 public:
  Mutator(std::uint64_t seed, std::vector<std::string> corpus, std::vector<std::string> dict)
      : rng_(seed), corpus_(std::move(corpus)), dict_(std::move(dict)) {}

  std::string Next() {
    std::string s = corpus_.empty() ? std::string() : corpus_[Pick(corpus_.size())];
    int steps = 1 + static_cast<int>(Pick(8));
    for (int i = 0; i < steps; ++i) Mutate(s);
    return s;
  }

 private:
  std::size_t Pick(std::size_t n) {
    return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_);
  }
  char Byte() { return static_cast<char>(Pick(256)); }

  void Mutate(std::string& s) {
    std::size_t at = Pick(s.size() + 1);
    switch (Pick(8)) {
      case 0:
        if (!s.empty()) s[at % s.size()] ^= static_cast<char>(1 << Pick(8));
        break;
      case 1:
        if (!s.empty()) s[at % s.size()] = Byte();
        break;
      case 2:
        s.insert(at, 1, Byte());
        break;
      case 3:
        s.erase(at, 1 + Pick(16));
        break;
      case 4: {
        std::size_t len = std::min(s.size() - std::min(at, s.size()), 1 + Pick(64));
        s.insert(Pick(s.size() + 1), s.substr(at, len));
        break;
      }
      case 5:
      case 6:
        if (!dict_.empty()) s.insert(at, dict_[Pick(dict_.size())]);
        break;
      default:
        if (!corpus_.empty()) {
          const std::string& other = corpus_[Pick(corpus_.size())];
          std::size_t from = Pick(other.size() + 1);
          s = s.substr(0, at) + other.substr(from);
        }
    }
  }

  std::mt19937_64 rng_;
  std::vector<std::string> corpus_, dict_;
};

void RunOne(const std::string& input) {
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

}  // namespace

int main(int argc, char** argv) {
  long runs = 1000;
  std::uint64_t seed = 1;
  std::vector<std::string> corpus, dict;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--runs" && i + 1 < argc) {
      runs = std::atol(argv[++i]);
    } else if (a == "--seed" && i + 1 < argc) {
      seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (a == "--dict" && i + 1 < argc) {
      dict = ReadDictionary(argv[++i]);
    } else {
      std::error_code ec;
      for (auto& e : fs::directory_iterator(a, ec))
        if (e.is_regular_file()) corpus.push_back(ReadFile(e.path()));
    }
  }
  for (const std::string& input : corpus) RunOne(input);
  Mutator mutator(seed, corpus, dict);
  for (long i = 0; i < runs; ++i) RunOne(mutator.Next());
  std::printf("%zu corpus inputs and %ld mutated inputs ran without a fault (seed %llu)\n", corpus.size(),
              runs, static_cast<unsigned long long>(seed));
  return 0;
}
