#!/usr/bin/env bash
# Checks that every C++ file under version control is formatted by the root .clang-format.
# Changes nothing: it names the files that differ and how to format them.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t files < <(git ls-files '*.cpp' '*.h')
unformatted=()
for file in "${files[@]}"; do
  if ! clang-format --dry-run -Werror "$file" >/dev/null 2>&1; then
    unformatted+=("$file")
  fi
done

if ((${#unformatted[@]})); then
  echo "check-format: ${#unformatted[@]} file(s) differ from .clang-format:"
  printf '  %s\n' "${unformatted[@]}"
  echo "format them with: clang-format -i ${unformatted[*]}"
  exit 1
fi
echo "check-format: ${#files[@]} files formatted"
