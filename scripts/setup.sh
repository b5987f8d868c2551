#!/usr/bin/env bash
# Installs everything the build and the tests need on a Debian 12 machine, then
# supplies the one Open CASCADE header that Debian's development packages lack.
# Run as root (or through sudo). A second run is a quick no-op.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
packages=(
  build-essential cmake ninja-build ccache python3 pkg-config dpkg-dev
  libgtest-dev libgmock-dev
  libocct-foundation-dev libocct-modeling-data-dev libocct-modeling-algorithms-dev
  libpugixml-dev uuid-dev libpng-dev libtbb-dev
)

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  as_root apt-get update -qq
  DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Debian's 7.6.3 packages ship Poly_Triangulation.hxx, which includes
# NCollection_AliasedArray.hxx, without that header. Take it from Debian's own
# source package of the installed version, into a build-local include folder.
header_dir="$here/third_party/occt-include"
header="$header_dir/NCollection_AliasedArray.hxx"
if [ ! -f /usr/include/opencascade/NCollection_AliasedArray.hxx ] && [ ! -f "$header" ]; then
  version=$(dpkg-query -W -f='${Version}' libocct-foundation-dev)
  cache="$here/third_party/cache"
  mkdir -p "$cache" "$header_dir"
  orig=$(ls "$cache"/opencascade_*.orig.tar.* 2>/dev/null | head -n 1 || true)
  if [ -z "$orig" ]; then
    suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
    if ! grep -rqs '^deb-src .*debian' /etc/apt/sources.list /etc/apt/sources.list.d/ \
       && ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/; then
      # apt refuses two entries for one archive with different Signed-By
      # values, so take the key setting of the existing Debian entry.
      keyring=$(sed -n 's/^Signed-By: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n 1)
      if [ -n "$keyring" ]; then
        printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s\nComponents: main\nSigned-By: %s\n' \
          "$suite" "$keyring" | as_root tee /etc/apt/sources.list.d/project-deb-src.sources >/dev/null
      else
        echo "deb-src http://deb.debian.org/debian $suite main" \
          | as_root tee /etc/apt/sources.list.d/project-deb-src.list >/dev/null
      fi
      as_root apt-get update -qq
    fi
    (cd "$cache" && apt-get source --download-only "opencascade=$version")
    orig=$(ls "$cache"/opencascade_*.orig.tar.* | head -n 1)
  fi
  tar -xOf "$orig" --wildcards '*/src/NCollection/NCollection_AliasedArray.hxx' > "$header.tmp"
  mv "$header.tmp" "$header"
  echo "Supplied $header"
fi
