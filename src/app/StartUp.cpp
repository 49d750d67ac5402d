/*
 * Turns the command line into one action and an exit status. Run settles the language server,
 * option errors, help and version first, before the program's location is probed. It then joins
 * the arguments into one text, sets up the platform with windows that open on demand, and tests
 * for the build stamp, About and the editor in that order, the first match ending the run. What is
 * left is a compilation, whose diagnostics ExitStatusOf prints and whose outcome it maps to the
 * status.
 */
#include "app/StartUp.h"

#include <new>

#include "app/AboutText.h"
#include "app/BuildStamp.h"
#include "app/CommandLine.h"
#include "app/ConsoleOutput.h"
#include "app/ConsolePlatform.h"
#include "app/Settings.h"
#include "base/OptionString.h"
#include "base/Text.h"
#include "base/Version.h"
#include "driver/Compile.h"
#include "lsp/LanguageServer.h"

namespace veltro {

std::string AboutVersionText() { return BuildLabel() + " Version " + VersionText(); }

namespace {

constexpr const char* kUsage =
    "usage: veltro [OPTION...] SOURCE [/SWITCH...]\n"
    "       veltro --lsp   (the language server for editors, on standard input and output)\n"
    "Assembles a Propeller assembly source into SOURCE.EEP (a 32768-byte EEPROM image),\n"
    "SOURCE.ERR (empty on success, else the first error) and, with /LIST, SOURCE.LST.\n"
    "Errors, notes and warnings also go to standard error as FILE:LINE:COL: ...\n"
    "switches: /STRICT /DEBUG /IDE:VELTRO /MPASM /BOOT:MIN /LIST /LIST:CODE /LIST:PASS1\n"
    "          /LIST:SYM /LIST:ALL /LIST:SORT /LIST:STAT /LIST:VIEW /NODISK /WERROR /NOWARN\n"
    "          /? (About) /DEBUG:EDIT (editor) /DEBUG:ARGS /?:MAKE:VERSION (build stamping)\n"
    "options (before or after SOURCE; -- ends them):\n"
    "  -o, --output=FILE  write the image to FILE (.ERR and .LST stay beside SOURCE)\n"
    "  --list[=WORD,...]  /LIST, and /LIST:WORD for code, sym, all, sort, stat, pass1, view\n"
    "  --strict, --no-strict  standard or relaxed operand syntax (/STRICT is the default)\n"
    "  --mpasm, --boot-min, --ide, --debug  /MPASM, /BOOT:MIN, /IDE:VELTRO, /DEBUG\n"
    "  -Werror            the first warning is the error (/WERROR)\n"
    "  -w                 no warnings (/NOWARN)\n"
    "  -v, --verbose      after success, one line on what was made\n"
    "  -h, --help         this text\n"
    "  --version          the version\n"
    "exit status: 0 success, 1 error in the source, 2 a bad option, no file named, a missing\n"
    "             file, not a regular file, or a source that is one of its outputs\n"
    "outputs are replaced, never written through a link; an interrupted run leaves no image\n";

// The borders between arguments are lost: one argument holding a blank looks like two. Run
// searches this text for some switches, but takes the compile options from what ReadCommandLine
// returns.
std::string JoinArguments(const std::vector<std::string>& arguments) {
  std::string text;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (i > 0) text += ' ';
    text += arguments[i];
  }
  return text;
}

void PrintAbout() {
  std::string support = kSupportNotice;
  // Takes out only the first CR. The notice must hold one: find would otherwise return npos, for
  // which erase throws out_of_range.
  support.erase(support.find('\r'), 1);
  PrintToStandardOutput(std::string(kAboutCaption) + '\n' + AboutVersionText() + '\n' + kMakerTrademark + '\n' +
                        kChipTrademark + '\n' + support + '\n');
}

// Names the program can take as its source: anything but a directory, so a
// FIFO or device is refused by name rather than missed.
bool NamesASourceCandidate(FileSystem& files, const std::string& path) {
  const FileKind kind = files.kindOf(path);
  return kind == FileKind::Regular || kind == FileKind::Other;
}

int ExitStatusOf(const CompileResult& result, bool verbose) {
  // Standard error is unbuffered: the lines go out in blocks, so a generated
  // source with many warnings costs neither a write per line nor one huge text.
  constexpr std::size_t kBlock = 1 << 16;
  std::string lines;
  for (const DiagnosticEntry& entry : result.diagnostics) {
    lines += FormatDiagnostic(result.sourceName, entry);
    lines += '\n';
    // A block is sent once it reaches 65536 bytes, so it may exceed that by part of its last line;
    // the rest goes out after the loop.
    if (lines.size() >= kBlock) {
      PrintToStandardError(lines);
      lines.clear();
    }
  }
  PrintToStandardError(lines);
  switch (result.outcome) {
    case CompileOutcome::Success:
      if (verbose) PrintToStandardOutput(SummaryLine(result.sourceName, result.summary) + '\n');
      return 0;
    case CompileOutcome::Failed:
      return 1;
    case CompileOutcome::FileNameError:
      return 2;
  }
  return 1;
}

int Run(const std::vector<std::string>& arguments, const FrontEndFactory& makeFrontEnd) {
  // "--lsp" counts only as the sole argument; beside others it goes to ReadCommandLine like the
  // rest.
  if (arguments.size() == 1 && arguments[0] == "--lsp") return lsp::RunLanguageServer();
  const CommandLine line = ReadCommandLine(arguments);
  // The error is tested before help and version, so it wins when line holds both.
  if (!line.error.empty()) {
    PrintToStandardError("veltro: error: " + line.error + '\n');
    return 2;
  }
  if (line.help) {
    PrintToStandardOutput(kUsage);
    return FlushStandardOutput();
  }
  if (line.version) {
    PrintToStandardOutput("veltro " + VersionText() + '\n');
    return FlushStandardOutput();
  }
  const std::string commandLine = JoinArguments(arguments);
  const ProgramLocation program = ProbeProgramFile();
  // Declared before platform, which gets its address, so that it is destroyed after platform.
  WindowsOnDemand windows(makeFrontEnd, commandLine);
  ConsolePlatform platform({commandLine, program.programDirectory, program.programName}, &windows);

  // The text is put in upper case first, so "/debug:args" works too; the build switch below must
  // match in exactly the written case.
  if (ToUpper(commandLine).find("/DEBUG:ARGS") != std::string::npos) {
    platform.showMessage("Called with : " + commandLine, MessageKind::Information, kAppTitle);
  }
  if (commandLine.find("/?:MAKE:VERSION") != std::string::npos) {
    // The full probe with its disk test is made only once stamping is certain, as the program's
    // directory and name were enough until here.
    Settings settings(ProbeProgramLocation(commandLine));
    return StampBuild(settings, VersionText(), platform.timestamp().dateText(), platform.fileSystem());
  }
  FileSystem& files = platform.fileSystem();
  OptionString options = OptionString::parse(
      TrimBlanks(line.commandText),
      [&files](const std::string& path) { return NamesASourceCandidate(files, path); });
  options.setImageFile(line.imageFile);
  if (options.has("/?")) {
    // open() returns null when no windows can be had, and About then goes to standard output as
    // plain text.
    if (FrontEnd* frontEnd = windows.open()) return frontEnd->runAbout();
    PrintAbout();
    return FlushStandardOutput();
  }
  if (options.has("/DEBUG:EDIT")) {
    if (FrontEnd* frontEnd = windows.open()) return frontEnd->runEditor();
    // After a module failure open() has already printed its note, so nothing is added. With or
    // without a message the status is 2.
    if (!windows.built()) {
      PrintToStandardError("This veltro was built without the source editor.\n");
    } else if (!windows.moduleFailed()) {
      PrintToStandardError("The source editor needs a display that can be reached (set DISPLAY or WAYLAND_DISPLAY).\n");
    }
    return 2;
  }
  const CompileResult result = Compile(options, platform);
  return ExitStatusOf(result, options.has("/VERBOSE"));
}

}  // namespace

int StartUp(const std::vector<std::string>& arguments, const FrontEndFactory& makeFrontEnd) {
  // Exceptions other than bad_alloc are not caught here and pass on to the caller.
  try {
    return Run(arguments, makeFrontEnd);
  } catch (const std::bad_alloc&) {
    // A compilation reports its own; this is what is left outside one.
    PrintToStandardError("veltro: Out of memory\n");
    return 1;
  }
}

}  // namespace veltro
