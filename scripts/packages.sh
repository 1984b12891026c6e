# Sourced by the set-up scripts. install_missing <package...>: installs those of the Debian
# packages that are not installed yet; when every one is, apt is not asked anything.
install_missing() {
    local p missing=()
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null
}

# generate_locales <name.UTF-8...>: makes the system locales that are missing (Debian's `locales`:
# uncommented in /etc/locale.gen, then locale-gen); when every one exists, nothing is touched.
generate_locales() {
    local name missing=()
    for name in "$@"; do
        # `locale -a` spells the encoding "utf8".
        locale -a 2>/dev/null | grep -qx "${name%.UTF-8}.utf8" || missing+=("$name")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    echo "Generating locales: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    for name in "${missing[@]}"; do
        if grep -q "^# *$name UTF-8" /etc/locale.gen; then
            $sudo sed -i "s/^# *\($name UTF-8\)/\1/" /etc/locale.gen
        elif ! grep -q "^$name UTF-8" /etc/locale.gen; then
            echo "$name UTF-8" | $sudo tee -a /etc/locale.gen >/dev/null
        fi
    done
    $sudo locale-gen >/dev/null
}
