# bash completion for quarry-find                          -*- shell-script -*-
# Installed as bash-completion/completions/quarry-find, where bash-completion
# loads it the first time quarry-find is completed.

_quarry_find() {
    local cur prev words cword split=false
    if declare -F _init_completion >/dev/null; then
        # -s: "--format=ts" completes the value after the '='.
        _init_completion -s || return
    else
        cur=${COMP_WORDS[COMP_CWORD]}
        prev=${COMP_WORDS[COMP_CWORD - 1]}
        # bash splits "--format=ts" into "--format", "=" and "ts".
        if [[ $prev == = ]] && ((COMP_CWORD > 1)); then
            prev=${COMP_WORDS[COMP_CWORD - 2]}
            split=true
        elif [[ $cur == = ]]; then
            cur=""
            split=true
        fi
    fi

    case $prev in
        --readonly | --system | --hidden | --archive | --has-eas)
            mapfile -t COMPREPLY < <(compgen -W 'yes no' -- "$cur")
            return
            ;;
        --priority)
            mapfile -t COMPREPLY < <(compgen -W 'idle regular critical' -- "$cur")
            return
            ;;
        --format)
            mapfile -t COMPREPLY < <(compgen -W 'paths tsv json' -- "$cur")
            return
            ;;
        --name | --date | --time | --size | --ea | --text | --threads)
            # A pattern, a date, a size, a name or a text: nothing to offer.
            return
            ;;
        --only)
            _quarry_find_directories
            return
            ;;
    esac
    $split && return

    if [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W '--only --name --date --time --size
            --readonly --system --hidden --archive --has-eas --ea --text
            --ignore-case --documents --priority --threads --format -0 --progress --help -h
            --version' -- "$cur")
        return
    fi
    _quarry_find_directories
}

# Start paths are directories.
_quarry_find_directories() {
    if declare -F _filedir >/dev/null; then
        _filedir -d
    else
        mapfile -t COMPREPLY < <(compgen -d -- "$cur")
    fi
}

complete -F _quarry_find quarry-find
