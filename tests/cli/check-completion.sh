#!/usr/bin/env bash
# Installs quarry-find's part of the program into a temporary prefix and checks
# its bash completion there: bash-completion's loader finds it by the
# command's name, it offers every option that --help names, the values of the
# options that take a fixed set, and directories as start paths.
#
#   check-completion.sh CMAKE BUILD-DIR QUARRY-FIND
set -uo pipefail
cmake=$1 build=$2 program=$3
source "$(dirname "${BASH_SOURCE[0]}")/../support/install-check.sh"

"$cmake" --install "$build" --prefix "$root" --component quarry-find >/dev/null || exit 1
script="$root/share/bash-completion/completions/quarry-find"
[ -f "$script" ] || { echo "FAIL: not installed at $script" >&2; exit 1; }

loader=/usr/share/bash-completion/bash_completion
if [ -f "$loader" ]; then
  # shellcheck disable=SC1090
  source "$loader"
  # The loader looks in XDG_DATA_DIRS/bash-completion/completions, as it does
  # for a program installed under /usr/local.
  BASH_COMPLETION_USER_DIR="$root/none" XDG_DATA_DIRS="$root/share" \
    __load_completion quarry-find || fail "bash-completion does not find $script"
else
  echo "bash-completion not installed: the script alone is checked"
  # shellcheck disable=SC1090
  source "$script"
fi
complete -p quarry-find >/dev/null 2>&1 || { echo "FAIL: no completion for quarry-find" >&2; exit 1; }

# Prints what completing the words given offers, sorted, one a line. The last
# word is the one being completed; "=" stands apart, as bash splits it.
offers() {
  COMP_WORDS=(quarry-find "$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE=quarry-find
  local word previous=""
  for word in "$@"; do
    if [ "$word" = "=" ] || [ "$previous" = "=" ]; then
      COMP_LINE+=$word
    else
      COMP_LINE+=" $word"
    fi
    previous=$word
  done
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  local function
  function=$(complete -p quarry-find | sed -E 's/.*-F ([^ ]+).*/\1/')
  "$function" quarry-find "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  if ((${#COMPREPLY[@]})); then
    printf '%s\n' "${COMPREPLY[@]}" | sort
  fi
}

# expect WANTED -- WORDS...
expect() {
  local wanted=$1
  shift 2
  local got
  got=$(offers "$@" | tr '\n' ' ')
  [ "$got" = "$wanted" ] || fail "completing '$*' offers '$got', not '$wanted'"
}

options=$("$program" --help | grep -E '^  -' |
  grep -oE '(^|[[:space:],])-(-[a-z][a-z-]*|[0-9a-z])\b' | sed 's/^[[:space:],]*//' | sort -u)
[ -n "$options" ] || fail "--help names no option"
offered=$(offers -)
for option in $options; do
  grep -qxF -- "$option" <<<"$offered" || fail "'-' does not offer $option"
done
expect "--has-eas --help --hidden " -- --h
expect "json paths tsv " -- --format ""
expect "tsv " -- --format = t
expect "critical idle regular " -- --priority ""
expect "no yes " -- --has-eas ""
expect "" -- --name ""

work="$root/tree"
mkdir -p "$work/alpha" "$work/alpine"
touch "$work/alphabet"
cd "$work" || exit 1
expect "alpha alpine " -- al
expect "alpha alpine " -- --text x --only al

finish "completion: offers all $(wc -w <<<"$options") options, values and directories"
