/*
 * Turns the words of the command line into a checked set of launch and display options. A single
 * pass takes the options in any order and checks most values as they are read, through small
 * readers that leave their output untouched on failure. Rules that involve several options, and
 * the reading of the level file, wait until the pass is over. The first problem ends the parse
 * with a message, and by then the output may be partly filled, so it is to be used only after Run.
 */
#include "app/DesktopOptions.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <iterator>

#include "board/GameLevel.h"
#include "engine/BalanceStatistics.h"
#include "platform/system/FileUtils.h"

namespace {

// A whole decimal number in [1, max] with nothing after it.
bool readSide(const std::string& text, int max, int& out) {
    // strtol would skip leading blanks and accept a sign, so the first character must already be a
    // digit.
    if (text.empty() || text[0] < '0' || text[0] > '9') return false;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old value would look
    // like an error.
    errno = 0;
    const long v = std::strtol(text.c_str(), &end, 10);
    // The range is checked while the value is still a long, before it is narrowed to int. With a
    // maximum of 8192, "960" passes, while "0", "8193" and "960px" are refused.
    if (errno || *end != '\0' || v < 1 || v > max) return false;
    out = int(v);
    return true;
}

bool readScreen(const std::string& text, platform::Size& out) {
    // The first x splits the text: "960x540" gives "960" and "540". In "960x540x2" the second part
    // is "540x2", which readSide refuses, and a missing side is an empty text, which it refuses
    // too.
    const size_t x = text.find_first_of("xX");
    int w = 0, h = 0;
    if (x == std::string::npos || !readSide(text.substr(0, x), DesktopOptions::kMaxScreenSide, w) ||
        !readSide(text.substr(x + 1), DesktopOptions::kMaxScreenSide, h))
        return false;
    out = platform::Size(float(w), float(h));
    return true;
}

// Decimal seconds only: digits with at most one point, so no sign, exponent, hexadecimal or blank.
bool readSeconds(const std::string& text, double& out) {
    // from_chars by itself would accept a minus sign, "inf" and "nan", so the characters are
    // checked first. "1.5" and ".5" pass; "." has no digit and "1.2.3" has two points.
    if (text.find_first_not_of("0123456789.") != std::string::npos || text.find_first_of("0123456789") == std::string::npos ||
        std::count(text.begin(), text.end(), '.') > 1)
        return false;
    double v = 0;
    const char* last = text.data() + text.size();
    // from_chars ignores the locale, so the decimal separator is a point on every system.
    const auto [end, ec] = std::from_chars(text.data(), last, v, std::chars_format::fixed);
    // The limit itself is allowed: "3600" passes and "3600.5" is refused.
    if (ec != std::errc() || end != last || v > DesktopOptions::kMaxSeconds) return false;
    out = v;
    return true;
}

bool isSocialId(const std::string& text) {
    if (text.empty() || text.size() > 64) return false;
    // The loop variable is unsigned because isalnum is undefined for negative values, which a
    // plain char can hold.
    for (unsigned char c : text)
        if (!std::isalnum(c) && c != '-' && c != '_' && c != '.') return false;
    return true;
}

bool isServiceRoot(const std::string& text) {
    if (text.rfind("http://", 0) != 0 && text.rfind("https://", 0) != 0) return false;
    for (unsigned char c : text)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

// The options followed by a value; every other word is refused.
bool takesValue(const std::string& arg) {
    // Keep this list in step with the branches in parseDesktopOptions. A name found only here
    // would have its value read and dropped without a message, and a branch for a name not listed
    // here would never be reached.
    static const char* const kValued[] = {"--mode",          "--level",         "--balance",        "--screen",
                                          "--seconds",       "--screenshot",    "--result-folder",  "--result-prefix",
                                          "--settings",      "--social-identity", "--service"};
    return std::find(std::begin(kValued), std::end(kValued), arg) != std::end(kValued);
}

}  // namespace

const char* desktopUsage() {
    // The default size in this text repeats the initial value of DesktopOptions::screen, so the
    // two have to change together.
    return "usage: kelvara [--level FILE | --balance FILE] [--mode 0|1|2] [--screen WxH]\n"
           "               [--offscreen --seconds S --screenshot FILE]\n"
           "               [--result-folder DIR] [--result-prefix TEXT] [--settings FILE]\n"
           "               [--service URL] [--social-identity ID]\n"
           "  --level FILE       test play of that level (mode 1)\n"
           "  --balance FILE     the automatic player on that level, shown in the window (mode 2)\n"
           "  --mode             0 play (default), 1 test play, 2 balancing run; 1 and 2 need a level\n"
           "  --screen WxH       the window size in pixels, which picks the screen class (default 960x540)\n"
           "  --offscreen        no window: run S simulated seconds, write the picture FILE (PNG) and exit\n"
           "  --service URL      the game service at URL (configuration; support and social stand-in below it)\n"
           "  --social-identity  the social id the desktop login stand-in logs in at the service's social stand-in\n";
}

// Options that are not given keep the values `out` came with. When a valued option is repeated,
// the later value replaces the earlier one.
DesktopParse parseDesktopOptions(const std::vector<std::string>& args, DesktopOptions& out, std::string& error) {
    // -1 means that no --mode was given, which has to stay distinct from an explicit --mode 0.
    int mode = -1;
    std::string levelFile, balanceFile;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Help ends the parse as soon as it is reached: later words are not looked at, but a bad
        // word before it is still refused.
        if (arg == "--help" || arg == "-h") return DesktopParse::Help;
        if (arg == "--offscreen") {
            out.offscreen = true;
            continue;
        }
        if (!takesValue(arg)) {
            error = (arg.rfind('-', 0) == 0 ? "unknown option " : "unknown argument ") + arg;
            return DesktopParse::Refused;
        }
        // The next word is taken as the value whatever it looks like, so "--level --mode" names a
        // level file called "--mode".
        if (i + 1 >= args.size()) {
            error = arg + " needs a value";
            return DesktopParse::Refused;
        }
        const std::string& value = args[++i];
        if (arg == "--mode") {
            if (value != "0" && value != "1" && value != "2") {
                error = "--mode takes 0, 1 or 2";
                return DesktopParse::Refused;
            }
            // The value is known to be one of three single digits here, so subtracting '0' gives
            // 0, 1 or 2.
            mode = value[0] - '0';
        } else if (arg == "--level") {
            levelFile = value;
        } else if (arg == "--balance") {
            balanceFile = value;
        } else if (arg == "--screen") {
            if (!readScreen(value, out.screen)) {
                error = "--screen takes WxH, two whole numbers from 1 to " + std::to_string(DesktopOptions::kMaxScreenSide);
                return DesktopParse::Refused;
            }
        } else if (arg == "--seconds") {
            if (!readSeconds(value, out.seconds)) {
                error = "--seconds takes a number of seconds from 0 to 3600";
                return DesktopParse::Refused;
            }
        } else if (arg == "--screenshot") {
            out.screenshot = value;
        } else if (arg == "--result-folder") {
            out.launch.resultFolder = value;
        } else if (arg == "--result-prefix") {
            // An empty problem text means that the prefix is acceptable; otherwise the text
            // becomes part of the message.
            if (std::string problem = BalanceStatistics::getPrefixProblem(value); !problem.empty()) {
                error = "--result-prefix \"" + value + "\" is not a plain file name: " + problem +
                        "; the result files go into --result-folder";
                return DesktopParse::Refused;
            }
            out.launch.resultPrefix = value;
        } else if (arg == "--settings") {
            out.launch.settingsPath = value;
        } else if (arg == "--social-identity") {
            if (!isSocialId(value)) {
                error = "--social-identity takes a social id: 1 to 64 letters, digits, '-', '_' or '.'";
                return DesktopParse::Refused;
            }
            out.socialId = value;
        } else if (arg == "--service") {
            if (!isServiceRoot(value)) {
                error = "--service takes an http:// or https:// address without blanks or control characters";
                return DesktopParse::Refused;
            }
            out.serviceRoot = value;
        }
    }
    // Checked after the loop because the two options can come in either order.
    if (!levelFile.empty() && !balanceFile.empty()) {
        error = "--level and --balance each name the level to play; give one";
        return DesktopParse::Refused;
    }
    // At most one of the names is set here, and `file` is empty when neither is. The mode follows
    // from it: --level alone gives 1, --level with --mode 0 gives 0, --balance gives 2, and no
    // option at all gives 0.
    const std::string& file = balanceFile.empty() ? levelFile : balanceFile;
    // A level alone means test play; --balance means the balancing run.
    out.launch.playMode = !balanceFile.empty() ? 2 : mode >= 0 ? mode : file.empty() ? 0 : 1;
    // --balance with an explicit --mode 2 is redundant but accepted; with 0 or 1 it is a
    // contradiction.
    if (!balanceFile.empty() && mode >= 0 && mode != 2) {
        error = "--balance is mode 2";
        return DesktopParse::Refused;
    }
    if (out.launch.playMode != 0 && file.empty()) {
        error = "modes 1 and 2 need --level or --balance";
        return DesktopParse::Refused;
    }
    // The file is read only after the mode checks, so contradictory options are reported before an
    // unreadable file. A level given together with --mode 0 is read as well.
    if (!file.empty() && !platform::readWholeFile(file, out.launch.testLevelText, GameLevel::kMaxFileBytes)) {
        error = "cannot read the level file " + file;
        return DesktopParse::Refused;
    }
    // All three must be given or none. The initial -1 marks missing seconds, and readSeconds
    // yields no negative number, so "--seconds 0" counts as given. With --offscreen and --seconds
    // 2 but no picture, the second comparison is true against false, and the line is refused.
    if (out.offscreen != (out.seconds >= 0) || out.offscreen != !out.screenshot.empty()) {
        error = "--offscreen, --seconds and --screenshot go together";
        return DesktopParse::Refused;
    }
    return DesktopParse::Run;
}
