#!/usr/bin/env bash
# Fails on an include that points up the layer order, naming the file, the line and the header,
# and on a folder library that links one above it. A folder may include its own headers and
# those of the layers below it; tests/<folder> and bench/<folder> stand where <folder> stands
# and share helpers only through tests/support, whose files stand as high as the highest header
# they include.
#   tools/check_layers.sh [SOURCE_ROOT]
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"

# The layers, bottom first: the one place the order is written.
layers="engine framework storage services battle battle_ui rewards gear campaign app"
# Folders beside the layers, each with the layer it stands on.
beside="demo:engine tools:framework fuzz:app"

folders="$layers tests bench"
for pair in $beside; do folders="$folders ${pair%%:*}"; done
# Folders missing from the tree are skipped. shellcheck disable=SC2086: the lists are words.
# shellcheck disable=SC2086
sources=$(find $folders -path '*/data' -prune -o \( -name '*.h' -o -name '*.cpp' \) -print 2>/dev/null | sort || true)
cmake_files=$(for folder in $layers; do [[ -f "$folder/CMakeLists.txt" ]] && echo "$folder/CMakeLists.txt"; done || true)

# shellcheck disable=SC2086
awk -v layers="$layers" -v beside="$beside" '
# The folder a path belongs to: its first component, or the first two under tests/ and bench/.
function folder_of(path,   parts, n) {
    n = split(path, parts, "/")
    if (n < 2) return ""
    if ((parts[1] == "tests" || parts[1] == "bench") && n > 2) return parts[1] "/" parts[2]
    return parts[1]
}
# Height of a layer is twice its index; a folder beside one stands half a step above it, so
# the layer cannot include it. Test and bench folders stand where their folder stands.
function folder_height(folder) {
    if (folder == "tests/support") return -1
    sub(/^(tests|bench)\//, "", folder)
    return (folder in height) ? height[folder] : -1
}
function file_height(file,   i, h, best) {
    if (folder_of(file) != "tests/support") return folder_height(folder_of(file))
    best = 0
    for (i = 1; i <= count[file]; i++) {
        h = folder_height(folder_of(header[file, i]))
        if (h > best) best = h
    }
    return best
}
function report(text) {
    print text > "/dev/stderr"
    failures++
}
BEGIN {
    n = split(layers, order, " ")
    for (i = 1; i <= n; i++) height[order[i]] = 2 * (i - 1)
    m = split(beside, pairs, " ")
    for (i = 1; i <= m; i++) {
        split(pairs[i], pair, ":")
        height[pair[1]] = height[pair[2]] + 1
    }
}
FILENAME ~ /CMakeLists\.txt$/ {
    if (match($0, /^[ \t]*brakmoor_library\([^)]*\)/)) {
        split(substr($0, RSTART, RLENGTH), words, /[( \t)]+/)
        folder = folder_of(FILENAME)
        for (i = 3; i in words; i++)
            if (words[i] in height && words[i] != folder && height[words[i]] > height[folder])
                links[++link_count] = FILENAME ": links " words[i] ", which is above " folder " in the layer order (" layers ")"
    }
    next
}
/^[ \t]*#[ \t]*include[ \t]*"[^"]*\/[^"]*"/ {
    start = index($0, "\"")
    rest = substr($0, start + 1)
    name = substr(rest, 1, index(rest, "\"") - 1)
    if (!(FILENAME in count)) files[++file_count] = FILENAME
    count[FILENAME]++
    header[FILENAME, count[FILENAME]] = name
    line[FILENAME, count[FILENAME]] = FNR
    known[FILENAME] = 1
}
FNR == 1 { known[FILENAME] = 1 }
END {
    for (f = 1; f <= file_count; f++) {
        file = files[f]
        own = folder_of(file)
        own_height = file_height(file)
        if (own_height < 0) continue
        for (i = 1; i <= count[file]; i++) {
            name = header[file, i]
            target = folder_of(name)
            if (target == own) continue
            where = file ":" line[file, i] ": includes \"" name "\", "
            if (own ~ /^(tests|bench)\// && target ~ /^(tests|bench)\// && target != "tests/support") {
                report(where "a helper of another test folder (shared ones go to tests/support)")
                continue
            }
            if (!(name in known)) continue  # a header outside the checked folders
            if (file_height(name) > own_height)
                report(where "which is above " own " in the layer order (" layers ")")
        }
    }
    for (i = 1; i <= link_count; i++) report(links[i])
    if (failures > 0) {
        print failures " include(s) or link(s) point up the layer order" > "/dev/stderr"
        exit 1
    }
    print "layers: every include points down (" layers ")"
}' $sources $cmake_files
