// Starts `veltro --lsp` for Propeller assembly files.
const vscode = require('vscode');
const { LanguageClient } = require('vscode-languageclient/node');

let client;

function activate(context) {
  const settings = vscode.workspace.getConfiguration('veltro');
  const server = { command: settings.get('path', 'veltro'), args: ['--lsp'] };
  client = new LanguageClient(
    'veltro',
    'veltro',
    { run: server, debug: server },
    {
      documentSelector: [{ language: 'pasm' }],
      initializationOptions: { switches: settings.get('switches', '') },
    },
  );
  context.subscriptions.push(client);
  client.start();
}

function deactivate() {
  return client ? client.stop() : undefined;
}

module.exports = { activate, deactivate };
