#!/usr/bin/env bash
# The workbook readers are loaded from the program's workbooks' library at the first workbook and
# only then: the program reads every form of workbook, damaged ones too, exactly as the readers
# linked in read them (the same CSV, messages and status); a text file loads neither the library
# nor libzip; a copy of the program without the library still reads text files, and fails each
# workbook with one message that names the library and why it cannot be loaded.
# Usage: check-workbook-library.sh PROGRAM FIT_WITH_READERS_LINKED WORKBOOKS_FROM_PROGRAM
#        LIBRARY_WITHOUT_ENTRY BOOK_DIR WORK_DIR
set -uo pipefail
program=$1
linked=$2
workbooks_from_program=$3
library_without_entry=$4
books=$5
work=$6
failures=0

rm -rf "$work"
mkdir -p "$work/alone/bin"
alone=$work/alone/bin/junction-cv
cp "$program" "$alone"
library=$(realpath -m "$work/alone/bin/$workbooks_from_program")
printf 'V\tC (pF)\n-2.5\t49.2366\n-2\t53.4522\n-1.5\t58.9768\n-1\t66.6667\n-0.5\t78.4465\n0\t100.0000\n' >"$work/c-v.txt"
fit=(fit --permittivity 11.9)
# FIT_WITH_READERS_LINKED takes what follows the word "fit".

failed() {
    echo "FAIL $1"
    failures=$((failures + 1))
}

# The whole of what a command printed, its status last.
run() { "$@" 2>&1; echo "status $?"; }

for book in two-sheets.xlsx sweep.ods sweep-77K.xls damaged-truncated.xlsx damaged-wrong-size.xlsx \
    csv-in-a-zip.zip; do
    expected=$(run "$linked" "${fit[@]:1}" "$books/$book")
    actual=$(run "$program" "${fit[@]}" "$books/$book")
    [[ "$actual" == "$expected" ]] || failed "$book: $actual; with the readers linked in: $expected"
done

# The loader names each object it loads (file=NAME) when LD_DEBUG=files.
loaded() { LD_DEBUG=files "$@" 2>&1 >/dev/null | sed -n 's/.*file=\([^ ]*\) .*/\1/p'; }
if loaded "$program" "${fit[@]}" "$work/c-v.txt" | grep -E 'junction-cv-workbooks|libzip'; then
    failed "a text file loads the workbook readers"
fi
loaded "$program" "${fit[@]}" "$books/two-sheets.xlsx" | grep -q 'junction-cv-workbooks\.so$' ||
    failed "a workbook is read without the workbooks' library"

expected_text=$(run "$program" "${fit[@]}" "$work/c-v.txt")
actual=$(run "$alone" "${fit[@]}" "$work/c-v.txt")
[[ "$actual" == "$expected_text" ]] || failed "a text file without the library: $actual"

# Without the library each workbook fails with its reason, and the other files are read. The
# row's fields after the warnings are empty, as many as the header has.
cannot_open="ブックを読むライブラリを開けません: $library"
header=$(head -1 <<<"$expected_text")
empty_after_warnings=$(tr -cd , <<<"${header#*,warnings}")
expect_refused() {
    local name=$1 why=$2 output
    output=$(run "$alone" "${fit[@]}" "$books/two-sheets.xlsx" "$work/c-v.txt")
    grep -qxF "$books/two-sheets.xlsx,,,,,,,,,,,,$cannot_open: $why$empty_after_warnings" \
        <<<"$output" &&
        grep -qF "$(sed -n 2p <<<"$expected_text")" <<<"$output" &&
        [[ "$(tail -1 <<<"$output")" == "status 1" ]] || failed "$name: $output"
}
expect_refused "a missing library" "cannot open shared object file: No such file or directory"
mkdir -p "$(dirname "$library")"
cp "$library_without_entry" "$library"
expect_refused "a library without the entry" "undefined symbol: ReadWorkbookCall"

if [[ $failures -ne 0 ]]; then
    echo "$failures workbook-library checks failed"
    exit 1
fi
echo "workbook library checked"
