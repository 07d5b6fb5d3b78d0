# Shared by the scripts in this folder and by .ci/run: the Debian packages the project needs, and how to build.

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

TOOLS=(g++ cmake ninja-build ccache mold pkgconf fonts-dejavu-core)
# Needed in the program's own width.
LIBRARIES=(libsdl2-dev libgl-dev libgl1-mesa-dri libegl1 libegl-mesa0 libopenal-dev liblua5.2-dev lua-socket lua-lpeg
           zlib1g-dev libminizip-dev libstb-dev libvorbis-dev libvpx-dev libwebm-dev libyuv-dev libenet-dev
           libstrophe-dev libglib2.0-dev libssl-dev)
# The lobby's tunnels. The headers do not depend on the width, and the 32-bit headers package cannot be installed
# beside the 64-bit tools, so the 32-bit build takes the 64-bit headers and the 32-bit library.
TUNNEL_64=(libnice-dev:amd64)
TUNNEL_32=(libnice10:i386)
# The network tests make namespaces of their own, and lose packets on purpose there.
TEST_TOOLS=(libgtest-dev libgmock-dev libbenchmark-dev zip xvfb xauth xdotool libx11-dev iproute2 nftables)
# The lobby's tests start a chat server and a relay of their own, with a certificate that they make.
TEST_TOOLS+=(prosody coturn openssl)
TOOLS_32=(g++-multilib qemu-user)
# The fuzzer, with the sanitizers' runtimes.
FUZZ_TOOLS=(clang libclang-rt-14-dev)

as_root() {
    if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi
}

# install_packages PACKAGE...: installs those that are missing.
install_packages() {
    local package missing=()
    for package in "$@"; do
        dpkg-query -W -f '${Status}\n' "$package" 2>/dev/null | grep -q 'ok installed' || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    as_root apt-get update
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

install_for_64_bits() {
    install_packages "${TOOLS[@]}" "${LIBRARIES[@]/%/:amd64}" "${TUNNEL_64[@]}" "$@"
}

install_for_32_bits() {
    dpkg --print-foreign-architectures | grep -qx i386 || as_root dpkg --add-architecture i386
    install_packages "${TOOLS[@]}" "${TOOLS_32[@]}" "${LIBRARIES[@]/%/:i386}" "${TUNNEL_64[@]}" "${TUNNEL_32[@]}"
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    (cd "$ROOT" && cmake --preset "$preset" --log-level=WARNING >/dev/null &&
        cmake --build --preset "$preset" --target "${@:-all}")
}
