#!/bin/sh
# End-to-end test with a real client: Neovim's own LSP client, headless,
# configured by editors/nvim.lua. Skipped (status 77) without nvim.
# usage: nvim-client.sh VELTRO_PROGRAM SOURCE_DIR
set -u
command -v nvim >/dev/null 2>&1 || { echo "nvim is not installed"; exit 77; }
program=$1
here=$2/tests/lsp
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
printf '        ORG 0\nstart   MOV OUTA, #1\n        JMP #start\noops    MOVX 5, 6\n' >"$scratch/PROG.ASM"
# Neovim keeps its state and logs under XDG_STATE_HOME / XDG_CACHE_HOME.
XDG_CONFIG_HOME=$scratch XDG_DATA_HOME=$scratch XDG_STATE_HOME=$scratch XDG_CACHE_HOME=$scratch \
VELTRO_PROGRAM=$program VELTRO_TEST_SOURCE=$scratch/PROG.ASM VELTRO_NVIM_CONFIG=$2/editors/nvim.lua \
  timeout 60 nvim --headless -u NONE -i NONE -n -c "luafile $here/nvim_client.lua"
status=$?
# The server must have written nothing beside the source.
extra=$(ls "$scratch" | grep -v -e '^PROG.ASM$' -e '^nvim$' || true)
[ -z "$extra" ] || { echo "files appeared: $extra"; exit 1; }
exit $status
