#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks that the desktop finds the program, its
# entry, its metainfo and its icons, and that the program finds its window's and its workbooks'
# libraries; then builds the Debian package, checks its dependencies and starts the program from
# the unpacked package.
# Usage: check-install.sh BUILD_DIR WORK_DIR APP_ID VERSION LIBRARY_FROM_PROGRAM
#        WORKBOOKS_FROM_PROGRAM WORKBOOK
set -euo pipefail
build_dir=$1
work_dir=$2
app_id=$3
version=$4
library_from_program=$5
workbooks_from_program=$6
workbook=$7

source "$(dirname "$0")/../support/waiting.sh"

# Starts the program offscreen until its window has been painted (run_until_painted).
starts_window() {
    local program=$1 name=$2
    run_until_painted "$work_dir/$name.out" "$work_dir/$name.log" \
        env QT_QPA_PLATFORM=offscreen "$program"
    [[ $window_status == painted ]] ||
        fail "the $name program $window_status: $(cat "$work_dir/$name.log")"
}

# Reads the two sheets of the workbook with the workbooks' library at its place.
reads_workbook() {
    local program=$1 name=$2 rows
    rows=$("$program" fit --permittivity 11.9 "$workbook" 2>&1) ||
        fail "the $name program cannot read the workbook: $rows"
    [[ $(grep -c ',[0-9]* K,' <<<"$rows") -eq 2 ]] || fail "the $name program read: $rows"
}

# The Qt-free program needs none of Qt's libraries nor libzip; its libraries do.
needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }

rm -rf "$work_dir"
mkdir -p "$work_dir"
prefix=$work_dir/prefix
cmake --install "$build_dir" --prefix "$prefix" >"$work_dir/install.log"

program=$prefix/bin/junction-cv
window_library=$(realpath -m "$prefix/bin/$library_from_program")
workbooks_library=$(realpath -m "$prefix/bin/$workbooks_from_program")
desktop_entry=$prefix/share/applications/$app_id.desktop
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
icon_png=$prefix/share/icons/hicolor/32x32/apps/$app_id.png
icon_svg=$prefix/share/icons/hicolor/scalable/apps/$app_id.svg
for file in "$program" "$window_library" "$workbooks_library" "$desktop_entry" "$metainfo" \
    "$icon_png" "$icon_svg"; do
    [[ -f "$file" ]] || fail "not installed: ${file#"$prefix"/}"
done
[[ -x "$program" ]] || fail "the program is not executable"
if needed "$program" | grep -qE '^(libQt|libzip)'; then
    fail "the program links Qt or libzip: $(needed "$program" | tr '\n' ' ')"
fi
needed "$window_library" | grep -q '^libQt6Widgets' || fail "the window's library does not link Qt"
! needed "$window_library" | grep -q '^libzip' || fail "the window's library links libzip"
needed "$workbooks_library" | grep -q '^libzip' || fail "the workbooks' library does not link libzip"
starts_window "$program" installed
reads_workbook "$program" installed

# The entry must start the installed program by name and name an installed icon.
desktop_value() { sed -n "s/^$1=//p" "$desktop_entry"; }
# It passes the files a file manager opens with it, and names the kinds the analysis reads.
[[ "$(desktop_value Exec)" == "junction-cv %F" ]] || fail "Exec is not junction-cv %F"
for type in text/plain text/csv text/tab-separated-values \
    application/vnd.openxmlformats-officedocument.spreadsheetml.sheet \
    application/vnd.oasis.opendocument.spreadsheet application/vnd.ms-excel; do
    desktop_value MimeType | tr ';' '\n' | grep -qx "$type" || fail "MimeType does not name $type"
done
[[ "$(desktop_value Icon)" == "$app_id" ]] || fail "Icon is not $app_id"
grep -q '^Name\[ja\]=' "$desktop_entry" || fail "no Japanese name"
grep -q '^Comment\[ja\]=' "$desktop_entry" || fail "no Japanese comment"
desktop-file-validate "$desktop_entry"

# Width and height of a PNG stand big-endian in bytes 16 to 23 of its IHDR chunk.
png_size=$(od -An -tu1 -j16 -N8 "$icon_png" | awk '{ printf "%dx%d", $1*2^24+$2*2^16+$3*2^8+$4, $5*2^24+$6*2^16+$7*2^8+$8 }')
[[ "$png_size" == 32x32 ]] || fail "the PNG icon is $png_size, not 32x32"
grep -q '<svg' "$icon_svg" || fail "the scalable icon is not an SVG drawing"

appstreamcli validate --no-net "$metainfo"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $app_id.desktop"

(cd "$build_dir" && cpack -G DEB -B "$work_dir/package" >"$work_dir/cpack.log") ||
    fail "cpack failed: $(cat "$work_dir/cpack.log")"
package=$work_dir/package/junction-cv_${version}_$(dpkg --print-architecture).deb
[[ -f "$package" ]] || fail "no package $package"

# Every shared library that the program and its window's library load must come from a package
# that the package depends on, and every dependency must be a package that Debian knows.
depends=$(dpkg-deb -f "$package" Depends)
echo "Depends: $depends"
declared=$(echo "$depends" | tr ',' '\n' | sed 's/[[:space:]]*(.*//; s/[[:space:]]//g; /^$/d')
for font in fonts-ipafont-gothic fonts-ipafont-mincho; do
    grep -qx "$font" <<<"$declared" || fail "the package does not depend on $font"
done
while read -r library; do
    # dpkg knows a library by the path its package gave, before or after the /lib link.
    owner=$( (dpkg -S "$library" || dpkg -S "$(readlink -f "$library")") 2>/dev/null |
        head -1 | cut -d: -f1)
    [[ -n "$owner" ]] || fail "no package holds $library"
    grep -qx "$owner" <<<"$declared" || fail "$library comes from $owner, which the package does not name"
done < <({ needed "$program" && needed "$window_library" && needed "$workbooks_library"; } | sort -u |
    while read -r name; do ldconfig -p | awk -v n="$name" '$1 == n { print $NF; exit }'; done)
while read -r name; do
    dpkg-query -W "$name" >/dev/null 2>&1 || fail "the dependency $name is not an installed package"
done <<<"$declared"
dpkg-deb -I "$package" >"$work_dir/package-info.txt"

root=$work_dir/root
dpkg -x "$package" "$root"
packaged_library=$(realpath -m --relative-to="$root" "$root/usr/bin/$library_from_program")
packaged_workbooks=$(realpath -m --relative-to="$root" "$root/usr/bin/$workbooks_from_program")
for path in usr/bin/junction-cv "$packaged_library" "$packaged_workbooks" \
    "usr/share/applications/$app_id.desktop" \
    "usr/share/metainfo/$app_id.metainfo.xml" "usr/share/icons/hicolor/32x32/apps/$app_id.png" \
    "usr/share/icons/hicolor/scalable/apps/$app_id.svg"; do
    [[ -f "$root/$path" ]] || fail "the package lacks /$path"
done
for file in usr/bin/junction-cv "$packaged_library" "$packaged_workbooks"; do
    if readelf -d "$root/$file" | grep -E '(RPATH|RUNPATH)' | grep -qF "$build_dir"; then
        fail "the packaged /$file still looks for libraries in the build tree"
    fi
done

# The unpacked program answers --version without a window, then starts its window offscreen and
# keeps running until its window has been painted and it is stopped.
answer=$("$root/usr/bin/junction-cv" --version 2>&1) || fail "--version failed: $answer"
[[ "$answer" == "junction-cv $version" ]] || fail "--version printed: $answer"
starts_window "$root/usr/bin/junction-cv" unpacked
reads_workbook "$root/usr/bin/junction-cv" unpacked
echo "installation and package checked"
