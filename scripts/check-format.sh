#!/usr/bin/env bash
# Fails when a C++ file of the project is not formatted by the project's .clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 -r clang-format --dry-run --Werror
