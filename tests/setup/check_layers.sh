#!/usr/bin/env bash
# Holds the sources to the layers: each file of a layer includes only its own
# layer and the layers below it, the Qt-free layers include no Qt header, and
# the window is the only code that includes both the commands and Qt Widgets.
# A folder of src/ is a layer; the message box's folder holds two, its
# Qt-free layout (msg_*) and the dialog.
#
#   app -> (window, report)
#   window -> (commands, charts, msgbox); report -> commands
#   charts -> tables; commands -> (tables, analysis); tables -> analysis
#   msgbox -> msglayout
#
# Usage: check_layers.sh [SRC_DIR [QT_INCLUDE_DIR]]
#   SRC_DIR         the sources (default: src beside this script's tests/)
#   QT_INCLUDE_DIR  Qt's include folder (the one holding QtCore/), so that
#                   Qt's lower-case headers are known too
set -euo pipefail

src="$(cd "${1:-$(dirname "$0")/../../src}" && pwd)"
qt_include="${2:-}"

# The layer of a file, by its path below src/: the first folder.
layer_of() {
  case "$1" in
    msgbox/msg_*) echo msglayout ;;
    analysis/* | tables/* | commands/* | report/* | charts/* | msgbox/* | window/* | app/*)
      echo "${1%%/*}" ;;
    *) echo none ;;
  esac
}

# What each layer may include besides itself, and whether it may use Qt.
declare -A below=(
  [analysis]=""
  [tables]="analysis"
  [commands]="tables analysis"
  [report]="commands tables analysis"
  [msglayout]=""
  [msgbox]="msglayout"
  [charts]="tables analysis"
  [window]="commands charts msgbox msglayout tables analysis"
  [app]="report window commands charts msgbox msglayout tables analysis"
)
declare -A uses_qt=([msgbox]=1 [charts]=1 [window]=1 [app]=1)

# Whether an include from outside the project is a Qt header, and whether it
# is one of Qt Widgets (the chart widgets count as widgets).
is_qt() {
  [[ "$1" =~ ^Qt[A-Z][A-Za-z]*/ || "$1" =~ ^Q[A-Z][A-Za-z0-9]*$ ]] && return 0
  [ -n "$qt_include" ] && compgen -G "$qt_include/Qt*/$1" >/dev/null
}
is_qt_widgets() {
  [[ "$1" =~ ^Qt(Widgets|Charts)/ ]] && return 0
  [ -n "$qt_include" ] &&
    { [ -e "$qt_include/QtWidgets/$1" ] || [ -e "$qt_include/QtCharts/$1" ]; }
}

faults=0
fault() {
  echo "$*"
  faults=$((faults + 1))
}

while IFS= read -r file; do
  rel="${file#"$src"/}"
  layer="$(layer_of "$rel")"
  if [ "$layer" = none ]; then
    fault "src/$rel: in no layer (add its folder to tests/setup/check_layers.sh)"
    continue
  fi
  commands=0 widgets=0
  while IFS=: read -r line kind name; do
    target=""
    if [ "$kind" = '"' ] && [ -e "$(dirname "$file")/$name" ]; then
      target="$(realpath -m --relative-to="$src" "$(dirname "$file")/$name")"
    elif [ -e "$src/$name" ]; then
      target="$name"
    fi
    if [ -n "$target" ]; then
      to="$(layer_of "$target")"
      [ "$to" = commands ] && commands=1
      if [ "$to" != "$layer" ] && [[ " ${below[$layer]} " != *" $to "* ]]; then
        fault "src/$rel:$line: $layer includes $target of $to, which is not below it" \
              "($layer may include: ${below[$layer]:-nothing but itself})"
      fi
    elif is_qt "$name"; then
      is_qt_widgets "$name" && widgets=1
      if [ -z "${uses_qt[$layer]:-}" ]; then
        fault "src/$rel:$line: $layer is Qt-free but includes <$name>"
      fi
    fi
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include' "$file" |
           sed -n 's/^\([0-9]*\):[[:space:]]*#[[:space:]]*include[[:space:]]*\([<"]\)\([^>"]*\)[>"].*/\1:\2:\3/p')
  if [ $commands -eq 1 ] && [ $widgets -eq 1 ] && [ "$layer" != window ]; then
    fault "src/$rel: includes both the commands and Qt Widgets; only the window may"
  fi
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

if [ $faults -gt 0 ]; then
  echo "$faults fault(s) against the layers"
  exit 1
fi
echo "Every include of src/ follows the layers."
