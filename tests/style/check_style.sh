#!/usr/bin/env bash
# scripts/check-style on a small tree of its own: it must name the file that differs from
# .clang-format and every function over 80 lines, wherever it hides from a plain brace count
# (braces in strings, comments and raw strings, a template, a method inside a class in a header,
# a file without a compile command), and none of the functions of exactly 80 lines.
#   check_style.sh SOURCE_DIR
set -euo pipefail
src="$1"
for tool in clang-format clang-tidy; do
  command -v "$tool" >/dev/null || command -v "$tool-14" >/dev/null ||
    { echo "skipped: $tool is not installed (scripts/setup installs it)"; exit 77; }
done
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
git init -q . && cp "$src/.clang-format" .
mkdir -p lib

# N statements and a return: the body's closing brace is N + 1 lines below its opening one.
body() { for ((i = 0; i < $1; i++)); do echo "  x += $i;"; done; echo "  return x;"; }
{
  echo 'const char* kText = "{{{ not a block";  // }'
  echo 'int Eighty(int x) {'; body 78; echo '}'
  echo 'int EightyOne(int x) {'; echo '  const char* a = "}}}";  // }'; echo '  /* } */'; body 77; echo '}'
  echo 'template <class T>'; echo 'T Templated(T x) {'; echo '  auto raw = R"(}})";'; body 78; echo '}'
} > lib/long.cpp
{
  echo '#pragma once'; echo 'namespace lib {'; echo 'struct Holder {'
  echo '  int Inline(int x) {'; body 81; echo '  }'; echo '};'; echo '}  // namespace lib'
} > lib/holder.h
printf '#include "holder.h"\nint Use() { return lib::Holder().Inline(1); }\n' > lib/holder.cpp
{ echo 'int NoCommand(int x) {'; body 85; echo '}'; } > lib/web_only.cpp
clang-format -i lib/*.cpp lib/*.h 2>/dev/null || clang-format-14 -i lib/*.cpp lib/*.h
echo 'int  Unformatted( int x ){return x;}' > lib/bad.cpp
mkdir build
for f in long holder bad; do
  printf '{"directory": "%s", "file": "%s/lib/%s.cpp", "command": "c++ -std=c++20 -Wall -Werror -c %s/lib/%s.cpp"}\n' \
    "$dir" "$dir" "$f" "$dir" "$f"
done | paste -sd, | sed 's/^/[/; s/$/]/' > build/compile_commands.json

status=0
"$src/scripts/check-style" --root "$dir" >out 2>err || status=$?
[[ $status == 1 ]] || { echo "check-style exited $status, not 1"; cat out err; exit 1; }
LC_ALL=C sort out > got
cat > want <<'WANT'
format: lib/bad.cpp differs from .clang-format (clang-format -i lib/bad.cpp)
size: lib/holder.h:4: function Inline is 83 lines (at most 80)
size: lib/long.cpp:166: function Templated is 81 lines (at most 80)
size: lib/long.cpp:83: function EightyOne is 81 lines (at most 80)
size: lib/web_only.cpp:1: function int NoCommand(int x) is 87 lines (at most 80)
WANT
diff want got || { echo "check-style said:"; cat out err; exit 1; }
# A tree without faults passes.
rm lib/bad.cpp lib/long.cpp lib/holder.h lib/holder.cpp lib/web_only.cpp
"$src/scripts/check-style" --root "$dir" >out 2>err || { echo "a clean tree failed"; cat out err; exit 1; }
echo "1 passed, 0 failed"
