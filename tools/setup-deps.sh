#!/usr/bin/env bash
# Installs, from Debian's packages, what this machine lacks:
#   tools/setup-deps.sh build   what building and running qeln needs
#   tools/setup-deps.sh         also what every test, benchmark and fuzzer needs
# It does nothing when everything is already there.
set -euo pipefail

packages=(cmake ninja-build g++)
if [ "${1:-test}" != build ]; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev python3 python3-pytest
             tmux clang libclang-rt-14-dev valgrind util-linux git groff-base
             libmpfr-dev googletest libc++-dev libc++abi-dev
             g++-aarch64-linux-gnu g++-arm-linux-gnueabihf g++-i686-linux-gnu
             g++-powerpc64le-linux-gnu g++-riscv64-linux-gnu g++-s390x-linux-gnu
             qemu-user)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' \
    || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
flags=(-y -q)
[ "${1:-test}" != build ] || flags+=(--no-install-recommends)
$sudo apt-get install "${flags[@]}" "${missing[@]}"
