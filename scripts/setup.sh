#!/usr/bin/env bash
# Installs everything the build and the tests need on a Debian 12 machine,
# makes a locale with a decimal comma for the tests, then supplies the one
# Open CASCADE header that Debian's development packages lack.
# Run as root (or through sudo). A second run is a quick no-op.
set -Eeuo pipefail
trap 'status=$?; echo "setup.sh: line $LINENO failed (exit status $status): $BASH_COMMAND" >&2' ERR

here=$(cd "$(dirname "$0")/.." && pwd)
packages=(
  build-essential cmake ninja-build ccache python3 pkg-config dpkg-dev
  libgtest-dev libgmock-dev
  libocct-foundation-dev libocct-modeling-data-dev libocct-modeling-algorithms-dev
  libpugixml-dev libpng-dev libtbb-dev zlib1g-dev
  locales
)
# The tests read numbers while a locale with a decimal comma is active.
comma_locale=de_DE.UTF-8

fail() { echo "setup.sh: $*" >&2; exit 1; }
as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"
  elif command -v sudo >/dev/null; then sudo "$@"
  else fail "this step needs root and sudo is missing: $*"
  fi
}

command -v apt-get >/dev/null && command -v dpkg-query >/dev/null \
  || fail "this script installs Debian packages and needs apt-get and dpkg-query"

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  as_root apt-get update -qq || fail "apt-get update failed; check the network and /etc/apt/sources.list*"
  DEBIAN_FRONTEND=noninteractive as_root apt-get install -y --no-install-recommends "${missing[@]}" \
    || fail "installing the packages failed: ${missing[*]}"
fi

# glibc names the generated locale de_DE.utf8; setlocale accepts either spelling.
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  echo "Generating the locale $comma_locale"
  if ! grep -qs "^$comma_locale UTF-8" /etc/locale.gen; then
    if grep -qs "^# *$comma_locale UTF-8" /etc/locale.gen; then
      as_root sed -i "s/^# *$comma_locale UTF-8/$comma_locale UTF-8/" /etc/locale.gen
    else
      echo "$comma_locale UTF-8" | as_root tee -a /etc/locale.gen >/dev/null
    fi
  fi
  as_root locale-gen || fail "locale-gen could not generate $comma_locale"
fi

# Prints "URI<TAB>keyring" of the first binary Debian entry for suite $1, from
# one-line entries (sources.list, *.list) or deb822 entries (*.sources). The
# keyring is empty when the entry names none.
debian_entry() {
  local suite=$1 f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    awk -v suite="$suite" '
      $1 == "deb" {
        key = ""; i = 2
        if ($2 ~ /^\[/) {
          for (; i <= NF; i++) {
            if ($i ~ /^\[?signed-by=/) { key = $i; sub(/^\[?signed-by=/, "", key); sub(/\]$/, "", key) }
            if ($i ~ /\]$/) { i++; break }
          }
        }
        if ($(i + 1) == suite && $i ~ /debian\/?$/) { printf "%s\t%s\n", $i, key; exit }
      }' "$f"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk -v suite="$suite" '
      function flush() {
        if (types ~ /(^| )deb( |$)/ && (" " suites " ") ~ (" " suite " ") && uri ~ /debian\/?$/)
          { printf "%s\t%s\n", uri, key; found = 1; exit }
        types = suites = uri = key = ""
      }
      /^[ \t]*$/ { flush(); next }
      /^Types:/ { sub(/^Types: */, ""); types = $0 }
      /^Suites:/ { sub(/^Suites: */, ""); suites = $0 }
      /^URIs:/ { uri = $2 }
      /^Signed-By:/ { sub(/^Signed-By: */, ""); key = $0 }
      END { if (!found) flush() }' "$f"
  done
}

# Debian's 7.6.3 packages ship Poly_Triangulation.hxx, which includes
# NCollection_AliasedArray.hxx, without that header. Take it from Debian's own
# source package of the installed version, into a build-local include folder
# (the build installs it beside the library's headers).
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
      # Add the source entry for the archive the binary packages come from.
      # apt refuses two entries for one archive with different Signed-By
      # values, so it repeats the key setting of that entry.
      entry=$(debian_entry "$suite" | head -n 1 || true)
      uri=${entry%%$'\t'*}
      keyring=${entry#*$'\t'}
      [ -n "$uri" ] || uri=http://deb.debian.org/debian
      echo "Adding a deb-src entry for $uri $suite main (to fetch Open CASCADE's source package)"
      if [ -n "$keyring" ]; then
        printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: %s\n' \
          "$uri" "$suite" "$keyring" | as_root tee /etc/apt/sources.list.d/project-deb-src.sources >/dev/null
      else
        echo "deb-src $uri $suite main" \
          | as_root tee /etc/apt/sources.list.d/project-deb-src.list >/dev/null
      fi
      as_root apt-get update -qq || fail "apt-get update failed after adding the deb-src entry"
    fi
    echo "Downloading Debian's source package opencascade=$version"
    (cd "$cache" && apt-get source --download-only "opencascade=$version") \
      || fail "could not download the source package opencascade=$version (is a deb-src entry for Debian's archive active?)"
    orig=$(ls "$cache"/opencascade_*.orig.tar.* 2>/dev/null | head -n 1 || true)
    [ -n "$orig" ] || fail "the download left no opencascade_*.orig.tar.* in $cache"
  fi
  tar -xOf "$orig" --wildcards '*/src/NCollection/NCollection_AliasedArray.hxx' > "$header.tmp" \
    || fail "could not extract NCollection_AliasedArray.hxx from $orig"
  mv "$header.tmp" "$header"
  echo "Supplied $header"
fi
