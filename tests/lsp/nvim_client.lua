-- Run by nvim-client.sh inside `nvim --headless`: registers veltro with
-- editors/nvim.lua, opens a source with an error, and checks the diagnostic,
-- a hover and a definition. Quits with status 0 when all hold, else 1 after
-- printing what failed.

local source = os.getenv('VELTRO_TEST_SOURCE')
vim.g.veltro_command = { os.getenv('VELTRO_PROGRAM'), '--lsp' }
-- -u NONE leaves filetype detection off; a user's Neovim has it on.
vim.cmd('filetype on')
dofile(os.getenv('VELTRO_NVIM_CONFIG'))

local failures = {}
local function check(condition, what)
  if not condition then table.insert(failures, what) end
end

local function finish()
  for _, client in pairs(vim.lsp.get_active_clients()) do client.stop() end
  if #failures == 0 then
    vim.cmd('qall!')
  else
    io.stderr:write(table.concat(failures, '\n') .. '\n')
    vim.cmd('cquit 1')
  end
end

vim.cmd('edit ' .. vim.fn.fnameescape(source))
local buffer = vim.api.nvim_get_current_buf()
check(vim.bo[buffer].filetype == 'pasm', 'filetype is ' .. vim.bo[buffer].filetype)

-- The diagnostic of the error on line 4 ("oops    MOVX 5, 6"), at MOVX.
local arrived = vim.wait(10000, function() return #vim.diagnostic.get(buffer) > 0 end, 20)
check(arrived, 'no diagnostic arrived')
if arrived then
  local diagnostic = vim.diagnostic.get(buffer)[1]
  check(diagnostic.lnum == 3, 'diagnostic on line ' .. diagnostic.lnum)
  check(diagnostic.col == 8, 'diagnostic at column ' .. diagnostic.col)
  check(diagnostic.severity == vim.diagnostic.severity.ERROR, 'diagnostic severity ' .. tostring(diagnostic.severity))
  check(diagnostic.message == "Opcode expected ( 'MOVX' )", 'diagnostic says ' .. diagnostic.message)
end

local client = vim.lsp.get_active_clients()[1]
check(client ~= nil, 'no client attached')
if client ~= nil then
  -- On "start" in "        JMP #start" (line 3).
  local at = { textDocument = { uri = vim.uri_from_bufnr(buffer) }, position = { line = 2, character = 14 } }
  local hover = client.request_sync('textDocument/hover', at, 5000, buffer)
  local text = hover and hover.result and hover.result.contents.value or ''
  check(text:find('label', 1, true) ~= nil, 'hover says ' .. text)
  check(text:find('hub $0028, cog $000', 1, true) ~= nil, 'hover lacks the addresses: ' .. text)
  local definition = client.request_sync('textDocument/definition', at, 5000, buffer)
  local place = definition and definition.result
  check(place ~= nil and place.range.start.line == 1 and place.range.start.character == 0,
        'definition at ' .. vim.inspect(place))
end

finish()
