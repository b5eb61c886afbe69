#!/usr/bin/env bash
# Fails when a source file includes a folder its layer may not reach (the map in the README's
# "Layout of the source"): the pure layers stay free of Qt, and no layer reaches up.
# Usage: check-includes.sh <project root>
set -euo pipefail
cd "$1"

# folder: the folders its includes may name (its own always), "qt" for Qt's headers.
allowed() {
    case $1 in
    platform) echo "" ;;
    calculation) echo "platform" ;;
    analysis/measured/spreadsheet) echo "platform" ;;
    analysis/measured) echo "analysis/measured/spreadsheet platform" ;;
    analysis/fit) echo "analysis/measured platform" ;;
    analysis/admittance) echo "analysis/fit analysis/measured platform" ;;
    analysis/device) echo "analysis/fit analysis/measured platform" ;;
    analysis/results) echo "analysis/device analysis/fit analysis/measured platform" ;;
    analysis/session) echo "analysis/results analysis/device analysis/fit analysis/measured platform" ;;
    analysis) echo "analysis/session analysis/results analysis/device analysis/admittance analysis/fit analysis/measured calculation platform" ;;
    batch) echo "files analysis analysis/session analysis/results analysis/device analysis/admittance analysis/fit analysis/measured calculation platform" ;;
    files) echo "platform qt" ;;
    paramfile) echo "calculation files platform qt" ;;
    chart) echo "platform qt" ;;
    ui) echo "calculation paramfile files chart platform qt" ;;
    ui/analysis) echo "ui-shared ui/analysis ui/analysis/admittance ui/analysis/report analysis analysis/session analysis/results analysis/device analysis/admittance analysis/fit analysis/measured analysis/measured/spreadsheet calculation chart files platform qt" ;;
    app) echo "batch ui ui/analysis ui/analysis/report analysis/measured/spreadsheet platform qt" ;;
    esac
}
# What ui/analysis may use of the main window's folder: the pieces made to be shared.
shared_ui="ui/MainWindowLink.h ui/UserDialogs.h ui/ExceptionDisplay.h ui/ChartContextMenu.h ui/FramePlacement.h"

status=0
while IFS= read -r file; do
    folder=$(dirname "$file")
    [[ $folder == ui/analysis* ]] && folder=ui/analysis
    rules=$(allowed "$folder")
    while IFS= read -r line; do
        target=$(sed -E 's/^#include [<"]([^">]+)[">].*/\1/' <<<"$line")
        if [[ $line == '#include <'* ]]; then
            [[ $target == Q* && $rules != *qt* ]] || continue
            echo "$file: $folder may not use Qt: $line"
            status=1
            continue
        fi
        [[ $target == */* ]] || continue # generated ui_*.h and *.moc
        target_folder=$(dirname "$target")
        [[ $target_folder == "$folder" ]] && continue
        [[ $rules == *ui-shared* && " $shared_ui " == *" $target "* ]] && continue
        [[ " $rules " == *" $target_folder "* ]] && continue
        echo "$file: $folder may not include $target"
        status=1
    done < <(grep -E '^#include [<"]' "$file")
done < <(find platform calculation analysis batch files paramfile chart ui app -name '*.cpp' -o -name '*.h' | sort)
exit $status
