#!/usr/bin/env bash
# Holds a build to the package list of scripts/packages.sh. Every system file
# that the build read or ran (the headers in the compilers' dependency files,
# the CMake package configs named in CMakeCache.txt, the libraries and tools
# of the link lines) must belong to a package that the list names, to a
# package those pull in through Depends, or to a package of priority
# required. A file of any other package fails the check with the package's
# name and one of its files.
#
# Usage: check_packages.sh BUILD_DIR [LIST...]
#   LIST  the arrays of the package list that the build may rely on
#         (default BUILD_PACKAGES)
# Environment:
#   PACKAGES_SH             another package list to hold the build to
#   DRAINEDF_OMIT_PACKAGES  packages to leave out of the list (blank-separated),
#                           to see what would fail without them
set -euo pipefail

source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
[ $# -ge 1 ] || { echo "usage: $0 BUILD_DIR [LIST...]" >&2; exit 2; }
build_dir="$(cd "$1" && pwd)"
shift
lists=("$@")
[ ${#lists[@]} -gt 0 ] || lists=(BUILD_PACKAGES)
packages_sh="${PACKAGES_SH:-$source_dir/scripts/packages.sh}"
# shellcheck source=../../scripts/packages.sh
. "$packages_sh"

named=()
for list in "${lists[@]}"; do
  declare -n entries="$list"
  named+=("${entries[@]}")
  unset -n entries
done
for omit in ${DRAINEDF_OMIT_PACKAGES:-}; do
  for i in "${!named[@]}"; do [ "${named[$i]}" != "$omit" ] || unset 'named[i]'; done
done
named=("${named[@]}")
list_name="${packages_sh#"$source_dir"/} (${lists[*]})"

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# --- The system files of the build -----------------------------------------

{
  # Compiler dependency files: Makefiles keep one per object; Ninja keeps its
  # own log of them.
  find "$build_dir" -path '*/CMakeFiles/*' -type f \
       \( -name '*.d' -o -name 'compiler_depend.make' \) -print0 |
    xargs -0 -r cat | tr -s ' \t\\' '\n\n\n'
  if [ -f "$build_dir/build.ninja" ] && command -v ninja >/dev/null; then
    ninja -C "$build_dir" -t deps | awk '/^    \//{print $1}'
  fi
  # Package configs: every CMake file of each <Package>_DIR.
  sed -n 's/^[A-Za-z0-9_.+-]*_DIR:PATH=\(\/.*\)$/\1/p' "$build_dir/CMakeCache.txt" |
    while IFS= read -r dir; do
      [ -d "$dir" ] && find "$dir" -maxdepth 1 -type f -name '*.cmake'
    done
  # The tools that CMake runs (the compiler, make, moc and uic) and the
  # libraries and tools of the link lines.
  sed -n 's/^\(CMAKE_COMMAND\|CMAKE_MAKE_PROGRAM\|CMAKE_CXX_COMPILER\):[A-Z]*=\(\/.*\)$/\2/p' \
      "$build_dir/CMakeCache.txt"
  find "$build_dir" -path '*/CMakeFiles/*' -type f -name link.txt -print0 |
    xargs -0 -r cat | tr -s ' \t' '\n\n'
  find "$build_dir" -type f -name AutogenInfo.json -print0 |
    xargs -0 -r sed -n 's/^[[:space:]]*"[A-Z_]*_EXECUTABLE"[[:space:]]*:[[:space:]]*"\(\/[^"]*\)".*/\1/p'
} | sed -n 's/:$//; /^\//p' | sort -u |
  while IFS= read -r f; do
    case "$f" in "$source_dir"/* | "$build_dir"/*) continue ;; esac
    [ -f "$f" ] && printf '%s\n' "$f"
  done | xargs -d '\n' -r realpath -s -- | sort -u > "$tmp/files"

if [ ! -s "$tmp/files" ]; then
  echo "No dependency files under $build_dir: build it first." >&2
  exit 1
fi

# --- Their packages, by dpkg -S ---------------------------------------------

# Reads "query<TAB>file" lines and appends "file<TAB>owners" for each query
# that a package owns: one dpkg call for the lot.
lookup() {
  cat > "$tmp/pairs"
  [ -s "$tmp/pairs" ] || return 0
  cut -f1 "$tmp/pairs" | xargs -d '\n' dpkg-query -S -- 2>/dev/null |
    awk '!/^diversion / {
           i = index($0, ": /"); if (i == 0) next
           owners = substr($0, 1, i - 1); gsub(/:[^ ,]*/, "", owners); gsub(/, */, " ", owners)
           print substr($0, i + 2) "\t" owners
         }' > "$tmp/found" || true
  awk -F'\t' 'NR == FNR { owners[$1] = $2; next } ($1 in owners) { print $2 "\t" owners[$1] }' \
      "$tmp/found" "$tmp/pairs" >> "$tmp/owners"
}
unowned() {
  awk -F'\t' 'NR == FNR { seen[$1] = 1; next } !($1 in seen)' "$tmp/owners" "$tmp/files"
}

: > "$tmp/owners"
# The path as the build named it; then with its links resolved (alternatives,
# compiler paths); then its other spelling across the merged /usr.
awk '{ print $0 "\t" $0 }' "$tmp/files" | lookup
unowned | while IFS= read -r f; do printf '%s\t%s\n' "$(realpath -e -- "$f")" "$f"; done | lookup
unowned | while IFS= read -r f; do
  r="$(realpath -e -- "$f")"
  case "$r" in
    /usr/bin/* | /usr/sbin/* | /usr/lib/* | /usr/lib64/*) printf '%s\t%s\n' "${r#/usr}" "$f" ;;
    /bin/* | /sbin/* | /lib/* | /lib64/*) printf '%s\t%s\n' "/usr$r" "$f" ;;
  esac
done | lookup

# --- What the list allows ---------------------------------------------------

# The packages that the named ones pull in through Depends, the named ones
# included. True when apt-cache knows every named package.
closure() {
  apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
    --no-replaces --no-enhances "${named[@]}" > "$tmp/depends" 2> "$tmp/depends.err" || true
  sed -n 's/^<\{0,1\}\([^ <>:]*\).*$/\1/p' "$tmp/depends" | sort -u > "$tmp/closure"
  printf '%s\n' "${named[@]}" | sort -u | comm -23 - "$tmp/closure" > "$tmp/unknown"
  [ ! -s "$tmp/unknown" ]
}
# apt-cache knows a package once its list has been downloaded or once it is
# installed: on a machine whose lists were never downloaded, refresh them.
if ! closure; then
  echo "apt-cache knows no package $(paste -sd' ' "$tmp/unknown"): refreshing the package lists"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo -n"
  $sudo apt-get update -qq
  if ! closure; then
    echo "No Debian package is named $(paste -sd' ' "$tmp/unknown") ($list_name)." >&2
    cat "$tmp/depends.err" >&2
    exit 1
  fi
fi
{
  cat "$tmp/closure"
  dpkg-query -W -f='${Package}\t${Priority}\n' | awk -F'\t' '$2 == "required" { print $1 }'
} | sort -u > "$tmp/allowed"

# --- The verdict ------------------------------------------------------------

awk -F'\t' '
  NR == FNR { allowed[$1] = 1; next }
  {
    n = split($2, owner, " "); ok = 0
    for (i = 1; i <= n; ++i) if (owner[i] in allowed) ok = 1
    if (!ok) {
      # The example: the package config of a folder of its own where there
      # is one, else another package config, else the first file.
      count[$2]++
      m = split($1, part, "/"); dir = part[m - 1]; file = part[m]
      rank = (file == dir "Config.cmake" || file == tolower(dir) "-config.cmake") ? 0 \
           : file ~ /[Cc]onfig\.cmake$/ ? 1 : 2
      if (!($2 in example) || rank < best[$2]) { example[$2] = $1; best[$2] = rank }
    }
  }
  END { for (p in count) printf "  %s: %d file%s, e.g. %s\n", p, count[p], count[p] == 1 ? "" : "s", example[p] }
' "$tmp/allowed" "$tmp/owners" | sort > "$tmp/missing"
unowned > "$tmp/orphans"

files=$(wc -l < "$tmp/files")
packages=$(cut -f2 "$tmp/owners" | tr ' ' '\n' | sort -u | wc -l)
if [ -s "$tmp/missing" ] || [ -s "$tmp/orphans" ]; then
  if [ -s "$tmp/missing" ]; then
    echo "The build uses packages that $list_name does not name, nor pull in through Depends:"
    cat "$tmp/missing"
  fi
  if [ -s "$tmp/orphans" ]; then
    echo "The build uses files of no Debian package:"
    sed 's/^/  /' "$tmp/orphans"
  fi
  exit 1
fi
echo "$files system files of $packages packages, each named in $list_name," \
     "pulled in through Depends or of priority required."
