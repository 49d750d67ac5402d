#!/bin/sh
# Runs vscode-tmgrammar-test on the VS Code extension's sample file. The tool
# comes from npm and is installed only where the grammar is worked on
# (`cd editors/vscode && npm install`); without it the test is skipped
# (status 77).
# usage: vscode-grammar.sh SOURCE_DIR
set -u
extension=$1/editors/vscode
tool=$extension/node_modules/.bin/vscode-tmgrammar-test
if ! command -v node >/dev/null 2>&1 || [ ! -x "$tool" ]; then
  echo "vscode-tmgrammar-test is not installed (cd editors/vscode && npm install)"
  exit 77
fi
cd "$extension" && "$tool" -g syntaxes/pasm.tmLanguage.json "test/*.asm"
