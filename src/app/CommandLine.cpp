/*
 * Walks the arguments once and sorts them into two strings, plain text and translated switches,
 * which are joined only at the end. The source name therefore precedes each translated switch
 * wherever the options stood on the line. The read position is shared state, because an option may
 * take the following argument as its value. Help, version or an error in the result stops the walk
 * before the next argument.
 */
#include "app/CommandLine.h"

#include <array>
#include <string_view>

#include "base/Text.h"

namespace veltro {
namespace {

// The options that stand for one switch each.
struct SwitchOption {
  std::string_view option;
  std::string_view switchText;
};
constexpr std::array<SwitchOption, 10> kSwitchOptions{{
    {"--strict", "/STRICT"},
    {"--no-strict", "/NOSTRICT"},
    {"--mpasm", "/MPASM"},
    {"--boot-min", "/BOOT:MIN"},
    {"--ide", "/IDE:VELTRO"},
    {"--debug", "/DEBUG"},
    {"--verbose", "/VERBOSE"},
    {"-v", "/VERBOSE"},
    {"-Werror", "/WERROR"},
    {"-w", "/NOWARN"},
}};

// The words of --list=..., each the sub-switch of the same name.
constexpr std::array<std::string_view, 7> kListWords = {"code", "sym", "all", "sort", "stat", "pass1", "view"};

bool StartsWithText(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

class Reader {
 public:
  explicit Reader(const std::vector<std::string>& arguments) : arguments_(arguments) {}

  CommandLine read() {
    bool optionsEnded = false;
    // The position is a member because "-o FILE" moves it past FILE inside readOption; the loop's
    // own increment then steps to the argument after that.
    for (next_ = 0; next_ < arguments_.size() && !done(); ++next_) {
      const std::string& argument = arguments_[next_];
      // A lone "-" and an empty argument are too short to be options and count as plain, as does a
      // slash switch, which does not start with "-".
      if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
        addPlain(argument);
      } else if (argument == "--") {
        optionsEnded = true;
      } else {
        readOption(argument);
      }
    }
    // No separator is needed, since each switch brings its own leading blank: "A.ASM" and " /LIST
    // /DEBUG" give "A.ASM /LIST /DEBUG".
    line_.commandText = plain_ + switches_;
    return line_;
  }

 private:
  bool done() const { return line_.help || line_.version || !line_.error.empty(); }

  void addPlain(const std::string& argument) {
    if (!plain_.empty()) plain_ += ' ';
    plain_ += argument;
  }

  void addSwitch(std::string_view switchText) { switches_.append(" ").append(switchText); }

  void readOption(const std::string& argument) {
    if (argument == "-h" || argument == "--help") {
      line_.help = true;
    } else if (argument == "--version") {
      line_.version = true;
    } else if (argument == "-o" || argument == "--output") {
      // The next argument is taken whatever it looks like, so "-o --debug" names the image
      // "--debug". Only an option at the very end of the line lacks its value.
      if (next_ + 1 < arguments_.size()) {
        line_.imageFile = arguments_[++next_];
      } else {
        line_.error = "Option needs a file name '" + argument + "'";
      }
    } else if (StartsWithText(argument, "--output=")) {
      setImageFile(argument, argument.substr(9));
    } else if (StartsWithText(argument, "-o")) {
      // The exact "-o" has been handled above, so here the name is attached: "-oA.HEX" gives
      // "A.HEX".
      setImageFile(argument, argument.substr(2));
    } else if (argument == "--list") {
      addSwitch("/LIST");
    } else if (StartsWithText(argument, "--list=")) {
      readListWords(argument.substr(7));
    } else if (!readSwitchOption(argument)) {
      line_.error = "Unknown option '" + argument + "'";
    }
  }

  void setImageFile(const std::string& argument, const std::string& path) {
    if (path.empty()) {
      line_.error = "Option needs a file name '" + argument + "'";
    } else {
      line_.imageFile = path;
    }
  }

  bool readSwitchOption(const std::string& argument) {
    for (const SwitchOption& option : kSwitchOptions) {
      if (argument != option.option) continue;
      // The later of --strict and --no-strict wins.
      if (argument == "--strict") removeSwitch("/NOSTRICT");
      // Only switches translated from options are withdrawn; a "/STRICT" typed as a plain argument
      // sits in plain_ and stays.
      if (argument == "--no-strict") removeSwitch("/STRICT");
      addSwitch(option.switchText);
      return true;
    }
    return false;
  }

  // The blank is part of the search text so that erasing a switch takes its separator along. The
  // match is by prefix, so a future switch that begins with a removed one, such as "/STRICT:X",
  // would be cut in two.
  void removeSwitch(std::string_view switchText) {
    const std::string word = " " + std::string(switchText);
    for (std::size_t at = switches_.find(word); at != std::string::npos; at = switches_.find(word)) {
      switches_.erase(at, word.size());
    }
  }

  // "--list=code,sym": /LIST and each named sub-switch.
  void readListWords(std::string_view words) {
    // The bare switch comes first, then one for each word: "code,sym" gives " /LIST /LIST:CODE
    // /LIST:SYM". An empty word, as in "--list=" or "--list=code,", matches nothing and is an
    // error. Words are compared in lower case only.
    addSwitch("/LIST");
    std::size_t start = 0;
    for (;;) {
      const std::size_t comma = words.find(',', start);
      const std::string_view word = words.substr(start, comma == std::string_view::npos ? comma : comma - start);
      bool known = false;
      for (const std::string_view listWord : kListWords) known |= word == listWord;
      if (!known) {
        line_.error = "Unknown --list item '" + std::string(word) + "'";
        return;
      }
      addSwitch("/LIST:" + ToUpper(word));
      if (comma == std::string_view::npos) return;
      start = comma + 1;
    }
  }

  const std::vector<std::string>& arguments_;
  std::size_t next_ = 0;
  std::string plain_;
  std::string switches_;
  CommandLine line_;
};

}  // namespace

CommandLine ReadCommandLine(const std::vector<std::string>& arguments) { return Reader(arguments).read(); }

}  // namespace veltro
