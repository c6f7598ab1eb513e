// The command-line tools as a script runs them: their answers to --help, --version and an
// option they do not know, and every example of the README's tool section, run as written and
// compared with what the README shows.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/common/run_command.h"

namespace {

using namespace ov::test;

const char* const kTools[] = {"ov-solve", "ov-ask", "ov-figures", "ov-sym"};

std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

// The console answers of every tool. Standard input is empty, so a tool that went on to read
// requests would still end.
TEST(Tools, VersionHelpAndUsage) {
  for (const std::string name : kTools) {
    SCOPED_TRACE(name);
    const std::string bin = tool(name);
    const std::string version = name + " (ORVANE Geometry) " + OV_VERSION + "\n";
    struct Case {
      std::string args;
      int status;
      std::string out;  // standard output whole, or its first line when `first_only`
      bool first_only;
    };
    const Case cases[] = {
        {"--version", 0, version, false},
        {"-V", 0, version, false},
        // The version wins, wherever it stands.
        {"--help --version", 0, version, false},
        {"--help", 0, "usage: " + name + " ", true},
        {"--no-such-option", 2, "", false},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.args);
      const Output r = run(bin + " " + c.args + " </dev/null 2>/dev/null");
      EXPECT_EQ(r.status, c.status);
      if (c.first_only) {
        EXPECT_EQ(first_line(r.out).rfind(c.out, 0), 0u) << r.out;
      } else {
        EXPECT_EQ(r.out, c.out);
      }
    }
    // The help: the formats of a line in and a line out, and an example.
    const std::string help = run(bin + " --help </dev/null").out;
    EXPECT_EQ(help, run(bin + " -h </dev/null").out);
    for (const char* part : {"\n  in:  ", "\n  out: ", "\nexit status: ", "\nexample:\n  "})
      EXPECT_NE(help.find(part), std::string::npos) << part << " in\n" << help;
    // On an unknown option, the reason and the usage go to standard error, nothing to output.
    const Output err = run(bin + " --no-such-option </dev/null 2>&1 >/dev/null");
    EXPECT_EQ(err.status, 2);
    EXPECT_EQ(err.out, name + ": unknown option '--no-such-option'\n" + first_line(help) + "\n");
  }
  // An option without its argument, and the argument ov-sym never takes.
  for (const std::string command : {"ov-solve --pack", "ov-ask --pack", "ov-figures --png", "ov-figures --theme blue",
                                    "ov-sym x"}) {
    SCOPED_TRACE(command);
    EXPECT_EQ(run(tool(command) + " </dev/null 2>/dev/null").status, 2);
  }
}

// Command lines a tool does not understand, each refused alike by every tool with exit status 2,
// the reason and the usage line on standard error and nothing on standard output: an unknown
// option beside --help, --version or --selftest (which never hide it), an option given twice
// (-V and --version are one), an option without its value (named), a file or folder option whose
// value is an empty name, and arguments holding control characters, which the message writes
// escaped.
TEST(Tools, HostileCommandLines) {
  const std::string usage_sym = "usage: ov-sym < requests.tsv\n";
  const std::string usage_solve = "usage: ov-solve [--pack FILE] < requests.jsonl\n";
  const std::string usage_ask = "usage: ov-ask [--search] [--pack FILE] < questions.txt\n";
  const std::string usage_figures = "usage: ov-figures [--pack FILE] [--png DIR] [--theme light|dark] < requests.jsonl\n";
  struct Case {
    std::string command;  // the tool and its arguments, as the shell reads them
    std::string err;      // standard error whole
  };
  const Case cases[] = {
      {"ov-sym --frobnicate --selftest", "ov-sym: unknown option '--frobnicate'\n" + usage_sym},
      {"ov-sym --help --frobnicate", "ov-sym: unknown option '--frobnicate'\n" + usage_sym},
      {"ov-solve --frobnicate --version", "ov-solve: unknown option '--frobnicate'\n" + usage_solve},
      {"ov-ask --version --selftest", "ov-ask: unknown option '--selftest'\n" + usage_ask},
      {"ov-figures -h --frobnicate", "ov-figures: unknown option '--frobnicate'\n" + usage_figures},
      {"ov-sym x", "ov-sym: unknown option 'x'\n" + usage_sym},
      {"ov-sym --help --help", "ov-sym: --help given twice\n" + usage_sym},
      {"ov-solve -V --version", "ov-solve: --version given twice\n" + usage_solve},
      {"ov-solve --pack a --pack b", "ov-solve: --pack given twice\n" + usage_solve},
      {"ov-ask --search --search", "ov-ask: --search given twice\n" + usage_ask},
      {"ov-ask --pack a --pack a", "ov-ask: --pack given twice\n" + usage_ask},
      {"ov-figures --png a --png b", "ov-figures: --png given twice\n" + usage_figures},
      {"ov-figures --theme dark --theme dark", "ov-figures: --theme given twice\n" + usage_figures},
      {"ov-solve --pack", "ov-solve: --pack needs a value\n" + usage_solve},
      {"ov-ask --search --pack", "ov-ask: --pack needs a value\n" + usage_ask},
      {"ov-figures --png", "ov-figures: --png needs a value\n" + usage_figures},
      {"ov-figures --png ''", "ov-figures: --png needs a folder, not an empty name\n" + usage_figures},
      {"ov-figures --png '' --version", "ov-figures: --png needs a folder, not an empty name\n" + usage_figures},
      {"ov-solve --pack ''", "ov-solve: --pack needs a file, not an empty name\n" + usage_solve},
      {"ov-ask --search --pack ''", "ov-ask: --pack needs a file, not an empty name\n" + usage_ask},
      {"ov-figures --pack '' --png out", "ov-figures: --pack needs a file, not an empty name\n" + usage_figures},
      {"ov-figures --theme", "ov-figures: --theme needs a value\n" + usage_figures},
      {"ov-figures --theme blue", "ov-figures: unknown theme 'blue' (dark or light)\n" + usage_figures},
      {"ov-figures --theme '\x1b]0;x\x07'", "ov-figures: unknown theme '\\x1b]0;x\\x07' (dark or light)\n" + usage_figures},
      {"ov-solve '--x\x1b[2J\r\n'", "ov-solve: unknown option '--x\\x1b[2J\\r\\n'\n" + usage_solve},
      {"ov-sym '\xff\x01'", "ov-sym: unknown option '\xef\xbf\xbd\\x01'\n" + usage_sym},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const Output r = run(tool(c.command) + " </dev/null 2>&1 >/dev/null");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, c.err);
    EXPECT_EQ(run(tool(c.command) + " </dev/null 2>/dev/null").out, "");
  }
  // A pack path that holds control characters is named with them escaped.
  for (const std::string name : {"ov-solve", "ov-ask", "ov-figures"}) {
    SCOPED_TRACE(name);
    const Output r = run(tool(name) + " --pack '/nonexistent/a\x1b[2Jb' </dev/null 2>&1");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, name + ": /nonexistent/a\\x1b[2Jb: cannot read /nonexistent/a\\x1b[2Jb: No such file or directory\n");
  }
}

// The example at the end of each help runs, through the tool it names, and answers its one line.
TEST(Tools, HelpExampleRuns) {
  for (const std::string name : kTools) {
    SCOPED_TRACE(name);
    const std::string help = run(tool(name) + " --help").out;
    const size_t at = help.find("\nexample:\n  ");
    ASSERT_NE(at, std::string::npos);
    std::string example = first_line(help.substr(at + 12));
    const std::string pipe_to = "| " + name;
    ASSERT_EQ(example.substr(example.size() - pipe_to.size()), pipe_to) << example;
    example.replace(example.size() - name.size(), name.size(), tool(name));
    const Output r = run(example);
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(lines_of(r.out).size(), 1u) << r.out;
    EXPECT_EQ(r.out.find("error"), std::string::npos) << r.out;
    if (name != "ov-sym") {
      EXPECT_NE(r.out.find("\"outcome\":\"SOLVED\""), std::string::npos) << r.out;
    }
  }
}

// Whether `text` is what `shown` shows: "…" in `shown` stands for any run of text.
bool shows(std::string_view shown, std::string_view text) {
  constexpr std::string_view kElided = "\u2026";
  size_t cut = shown.find(kElided);
  if (cut == std::string_view::npos) return shown == text;
  if (text.substr(0, cut) != shown.substr(0, cut)) return false;
  size_t from = cut;  // in `text`: what is left to match
  shown.remove_prefix(cut + kElided.size());
  while ((cut = shown.find(kElided)) != std::string_view::npos) {
    const size_t found = text.find(shown.substr(0, cut), from);
    if (found == std::string_view::npos) return false;
    from = found + cut;
    shown.remove_prefix(cut + kElided.size());
  }
  return text.size() >= from + shown.size() && text.substr(text.size() - shown.size()) == shown;
}

TEST(Tools, ElisionMatching) {
  struct Case {
    const char* shown;
    const char* text;
    bool match;
  };
  const Case cases[] = {
      {"abc", "abc", true},       {"abc", "abd", false},       {"a\u2026d", "abcd", true},
      {"a\u2026d", "ad", true},   {"a\u2026d", "abcde", false}, {"a\u2026c\u2026e", "abcde", true},
      {"a\u2026c\u2026e", "abde", false}, {"ab\u2026bc", "abc", false}, {"\u2026", "", true},
      {"x\u2026", "xyz", true},   {"\u2026z", "xy", false},
  };
  for (const Case& c : cases) EXPECT_EQ(shows(c.shown, c.text), c.match) << c.shown << " / " << c.text;
}

struct Example {
  std::string command;               // as the README gives it
  std::vector<std::string> answer;  // the lines it shows
};

// The examples of the README's section "Command-line tools": in each fenced "console" block, a
// line "$ command" and the lines up to the next command or the block's end, what it prints.
std::vector<Example> readme_examples() {
  std::ifstream in(OV_README);
  std::vector<Example> examples;
  bool in_section = false, in_block = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("## ", 0) == 0) in_section = line == "## Command-line tools";
    if (!in_section) continue;
    if (line.rfind("```", 0) == 0) {
      in_block = !in_block && line == "```console";
    } else if (in_block && line.rfind("$ ", 0) == 0) {
      examples.push_back({line.substr(2), {}});
    } else if (in_block && !examples.empty()) {
      examples.back().answer.push_back(line);
    }
  }
  return examples;
}

TEST(Tools, ReadmeExamplesPrintWhatTheReadmeShows) {
  const std::vector<Example> examples = readme_examples();
  for (const std::string name : kTools) {
    bool found = false;
    for (const Example& e : examples) found = found || e.command.find("build/bin/" + name) != std::string::npos;
    EXPECT_TRUE(found) << "no README example runs " << name;
  }
  for (const Example& e : examples) {
    SCOPED_TRACE(e.command);
    // The README's programs are those of ./run.sh's build; the test runs this build's.
    std::string command = e.command;
    const std::string bin = std::string(OV_BIN_DIR) + "/";
    for (size_t at = 0; (at = command.find("build/bin/", at)) != std::string::npos; at += bin.size())
      command.replace(at, 10, bin);
    const Output r = run(command);
    EXPECT_EQ(r.status, 0);
    const std::vector<std::string> printed = lines_of(r.out);
    ASSERT_EQ(printed.size(), e.answer.size()) << r.out;
    for (size_t i = 0; i < printed.size(); ++i)
      EXPECT_TRUE(shows(e.answer[i], printed[i])) << "shown: " << e.answer[i] << "\nprinted: " << printed[i];
  }
}

// The README's list of what the program does not do, where a tool can show it.
TEST(Tools, ReadmeLimitsHold) {
  const Output sym = run("printf 'factor\\tx**2 - 1\\nintegrate\\tx\\tx\\nsolve\\tx - 1\\tx\\nsimplify\\tx\\n' | " +
                      tool("ov-sym"));
  EXPECT_EQ(sym.out,
            "error: Unsupported: sympy.factor\n"
            "error: Unsupported: sympy.integrate\n"
            "error: Unsupported: sympy.solve\n"
            "error: Unsupported: sympy.simplify\n");
  const Output unit = run("echo '{\"key\":\"sphere_measures\",\"inputs\":{\"radius\":\"3 cm\"}}' | " + tool("ov-solve"));
  EXPECT_EQ(unit.out.rfind("{\"outcome\":\"INVALID_INPUT\"", 0), 0u) << unit.out;
}

}  // namespace
