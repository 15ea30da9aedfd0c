# bash completion for kqtool. The commands, their options and the words each
# option takes come from kqtool itself (its hidden __complete command), so
# the completion knows exactly what the installed program knows.

_kqtool() {
    local cur prev words cword split
    _init_completion -s -n : || return

    local program=${words[0]}
    [[ $program == "~"* ]] && program=${program/#\~/$HOME}
    local table
    table=$("$program" __complete 2>/dev/null) || return

    # kind["OWNER NAME"], words["OWNER NAME"], options of each owner,
    # positionals of each command in order, the commands.
    local -A kind=() choices=() options=() positional=()
    local -a commands=()
    local what owner name k w
    while IFS=$'\t' read -r what owner name k w; do
        case $what in
        command) commands+=("$owner") ;;
        option)
            kind["$owner $name"]=$k
            choices["$owner $name"]=$w
            options[$owner]+=" $name"
            ;;
        positional) positional[$owner]+=" $k:${w// /,}" ;;
        esac
    done <<<"$table"

    # Walk the words before the cursor: the command, how many positionals
    # are filled, and whether the last word is an option still wanting its value.
    local self=kqtool command="" filled=0 wants="" i word
    for ((i = 1; i < cword; i++)); do
        word=${words[i]}
        if [[ -n $wants ]]; then
            wants=""
        elif [[ $word == -* ]]; then
            k=${kind["$command ${word%%=*}"]-${kind["$self ${word%%=*}"]-}}
            [[ $word != *=* && -n $k && $k != flag ]] && wants=${word}
        elif [[ -z $command ]]; then
            command=$word
        else
            ((filled++))
        fi
    done

    # The value of an option: after it, or after its "=".
    local option=""
    if $split; then
        option=$prev
    elif [[ -n $wants ]]; then
        option=$wants
    fi
    if [[ -n $option ]]; then
        local key="$command $option"
        [[ -n ${kind[$key]-} ]] || key="$self $option"
        _kqtool_values "${kind[$key]-}" "${choices[$key]-}"
        return
    fi

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "${options[$self]-} ${command:+${options[$command]-}}" -- "$cur"))
    elif [[ -z $command ]]; then
        COMPREPLY=($(compgen -W "${commands[*]}" -- "$cur"))
    else
        local -a slots=(${positional[$command]-})
        local slot=${slots[filled]:-}
        [[ -n $slot ]] && _kqtool_values "${slot%%:*}" "$(tr , ' ' <<<"${slot#*:}")"
    fi
}

# Completes the current word as a value of KIND (choice, file, target, text).
_kqtool_values() {
    case $1 in
    choice) COMPREPLY=($(compgen -W "$2" -- "$cur")) ;;
    file) _filedir ;;
    target)
        if [[ $cur == file:* ]]; then
            COMPREPLY=($(compgen -P file: -f -- "${cur#file:}"))
        else
            COMPREPLY=($(compgen -W "$("$program" ports 2>/dev/null) tcp:// usb file:" -- "$cur"))
        fi
        __ltrim_colon_completions "$cur"
        [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == *[:/] ]] && compopt -o nospace 2>/dev/null
        ;;
    esac
}

complete -F _kqtool kqtool
