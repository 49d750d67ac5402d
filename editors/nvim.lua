-- veltro's language server in Neovim (0.7 or later), without plugins.
-- Put this file where Neovim finds it (for example
-- ~/.config/nvim/lua/veltro.lua and `require('veltro')` in init.lua), or
-- `:luafile` it. veltro must be on PATH, or set vim.g.veltro_command first.

-- Neovim 0.7 reads filetype.lua only when asked, so the file type is set
-- by an autocommand, which every version honours.
vim.api.nvim_create_autocmd({ 'BufRead', 'BufNewFile' }, {
  pattern = { '*.asm', '*.ASM', '*.pasm', '*.PASM' },
  callback = function() vim.bo.filetype = 'pasm' end,
})

local client_id = nil

-- The usual keys, in the buffers the server serves.
local function map_keys(_, buffer)
  local function map(keys, action) vim.keymap.set('n', keys, action, { buffer = buffer }) end
  map('K', vim.lsp.buf.hover)
  map('gd', vim.lsp.buf.definition)
  map('gr', vim.lsp.buf.references)
  vim.bo[buffer].omnifunc = 'v:lua.vim.lsp.omnifunc'
end

vim.api.nvim_create_autocmd('FileType', {
  pattern = 'pasm',
  callback = function(args)
    -- One server for every buffer of the session.
    if client_id == nil or vim.lsp.get_client_by_id(client_id) == nil then
      client_id = vim.lsp.start_client({
        name = 'veltro',
        cmd = vim.g.veltro_command or { 'veltro', '--lsp' },
        root_dir = vim.fn.getcwd(),
        on_attach = map_keys,
      })
    end
    vim.lsp.buf_attach_client(args.buf, client_id)
  end,
})
