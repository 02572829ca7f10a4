#!/usr/bin/env bash
# Installs every Debian package the build, the program and the tests need. Safe to run again.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev libqt6opengl6-dev qt6-translations-l10n adwaita-icon-theme
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlcipher-dev sqlcipher
  libcrypto++-dev libcrypt-dev
  firebird-dev firebird3.0-server-core firebird3.0-utils
  libzip-dev zip unzip
  libxlsxwriter-dev
  libktoblzcheck1-dev poppler-utils libxml2-utils
  qpdf libqpdf-dev fonts-liberation2 fonts-dejavu-core
  libpoppler-qt6-dev libsane-dev libsane1
  tzdata locales
  dbus-daemon libsecret-1-dev
  librsvg2-bin desktop-file-utils appstream shared-mime-info xdg-utils
  libktoblzcheck1v5 libqt6network6
  clang-14 libclang-rt-14-dev llvm-14
  # Form printing: the coding line of cheques in OCR-A, the forms in Liberation Sans.
  fonts-ocr-a fonts-liberation2
  # Tests only: an independent reader of the QIF export.
  libfinance-qif-perl
  # Tests only: an independent reader of the written vCard files.
  python3-vobject
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The export tests run under a German locale as well as C.UTF-8: generate de_DE.UTF-8 once.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  echo "setup: generating the locale de_DE.UTF-8"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  if [ -f /etc/locale.gen ]; then
    $SUDO sed -i 's/^# *\(de_DE\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^de_DE\.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
    $SUDO locale-gen
  else
    $SUDO localedef -i de_DE -f UTF-8 de_DE.UTF-8
  fi
fi
