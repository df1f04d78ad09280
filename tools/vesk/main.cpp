// The `vesk` command-line tool: the usage text and the dispatch of a command to its function.
#include "tools/vesk/input_file.hpp"
#include "tools/vesk/tool.hpp"

#include <cstdio>
#include <cstring>

using namespace vesk::tool;

namespace {

// Runs one command of the tool: the first argument picks a row of a table, and that row says how
// to parse the rest, which operand is a storage file and which function does the work. Help and
// version requests are answered before any of this. The parsed arguments are then checked against
// the host file system, the clock is set up, and the command's result becomes the exit status. The
// usage text is written by hand beside the table, so a change to a command's options or operands
// has to be made in both.
const char USAGE[] =
    "Usage: vesk COMMAND FILE [ARGUMENTS]\n"
    "Looks at and changes Vesk storage files. Paths inside a storage use \"~\": \"~\" is the\n"
    "root, \"~DIR~NAME\" the object NAME in the directory DIR.\n"
    "\n"
    "Commands:\n"
    "  ls FILE [DIR] [-a]       list a directory, one entry a line: d (directory) or -\n"
    "                           (object), object ID, size in bytes, name;\n"
    "                           -a adds \".\" and \"..\"\n"
    "  tree FILE                the whole tree, indented, in the same form\n"
    "  cat FILE PATH            write the object's bytes to standard output\n"
    "  put FILE PATH [--id N] [--backups N]\n"
    "                           store standard input as the object PATH; the file and the\n"
    "                           object's directories are made when missing\n"
    "  mkdir FILE PATH [--backups N]\n"
    "                           make a directory\n"
    "  rm FILE PATH [-r] [--backups N]\n"
    "                           remove an object, or with -r a directory and all it holds\n"
    "  check FILE               verify the file's structure and print each problem found\n"
    "  gen FILE [--source-only|--header-only]\n"
    "                           write FILE's C++ source (.cpp) and header (.hpp) beside it\n"
    "  dump FILE [-o OUT.json]  write the whole file as its text form (JSON)\n"
    "  build IN.json... -o FILE [--backups N]\n"
    "                           write the resource file FILE from its text form\n"
    "  date TEXT [--locale NAME] [--flags N] [--pattern P]\n"
    "                           read TEXT as a date (by the date flags N, or by the pattern\n"
    "                           P) and print its day number, weekday and the date written back\n"
    "  render FILE WINDOW -o OUT.png [--screen WxH] [--scale N] [--sdl]\n"
    "                           show the stored window WINDOW on a screen (800x600 unless\n"
    "                           --screen; --sdl: the live back end) and write it as PNG,\n"
    "                           each pixel N x N times with --scale\n"
    "  number TEXT [--locale NAME]\n"
    "                           read TEXT as a number and print it in the neutral form and\n"
    "                           written back; a negative number (-6,525.65) is TEXT, not an\n"
    "                           option\n"
    "  image import FILE IMAGEFILE [--kind bitmap|icon|mouse] [--name NAME] [--backups N]\n"
    "                           store an image file (.vsk .xpm .bmp .ico .cur .ptr .png) as an\n"
    "                           image of FILE, named after IMAGEFILE up to its first \".\";\n"
    "                           a pixel of a colour other than the 16 takes the nearest of\n"
    "                           them, and one of alpha below 128 is transparent\n"
    "  image export FILE KIND NAME OUTFILE [--format F]\n"
    "                           write the image NAME of KIND (bitmap, icon, mouse) to OUTFILE\n"
    "                           in the format its extension names (.vsk .xpm .cur .ptr .bmp\n"
    "                           .obmp .wbmp .ico .oico .wico) or F (the same without \".\"),\n"
    "                           and say which file was written in which format. .bmp and\n"
    "                           .ico write the OS/2 forms, which most programs cannot read;\n"
    "                           .wbmp and .wico (or --format wbmp, wico) write the Windows\n"
    "                           bitmap and icon, named .bmp and .ico\n"
    "  image ls FILE            one line per image: kind, name, size, hot spot\n"
    "  image show FILE KIND NAME -o OUT.png\n"
    "                           write the image as PNG, transparent where it is transparent\n"
    "  export FILE OUT.txt [--messages|--help-contexts|--windows] [--utf8]\n"
    "                           write every message table (help context, window's texts) of\n"
    "                           FILE as text in ISO 8859-1, or UTF-8 with --utf8\n"
    "  import FILE IN.txt [--windows] [--backups N]\n"
    "                           merge the texts of IN.txt (either encoding) into FILE; window\n"
    "                           texts with --windows\n"
    "\n"
    "Options:\n"
    "  --id N       the object ID of the object put (0 to 65535; default 0)\n"
    "  --backups N  numbered backups of the file to keep when saving (0 to 9; default 0)\n"
    "  --locale NAME  a locale other than the current one (\"dgn\" is the neutral one)\n"
    "  -h, --help   show this text\n"
    "  --version    show the tool's version\n"
    "\n"
    "Errors are reported on standard error with exit status 1, and a command that fails\n"
    "writes nothing. check exits with 0 when the file is sound and 1 when it is not.\n"
    "The files a command reads must be regular files, not pipes, devices or directories.\n"
    "SOURCE_DATE_EPOCH, when set, is the time stamp of everything written.\n";

// Negative, so it cannot be mistaken for an operand index, which counts from 0.
constexpr int NO_STORAGE = -1;

// One row of the dispatch table. A row that leaves out the last field gets 0, so its first operand
// is checked as a storage file; a command that opens none has to say NO_STORAGE.
struct Command {
    const char* name;
    // The result is returned from main unchanged, so 0 means success to the shell.
    int (*run)(const Arguments&);
    // Filled in the table as flags that stand alone, options that take a value, then the least and
    // the greatest number of operands.
    Syntax syntax;
    // The operand that names the storage file the command opens, or NO_STORAGE.
    int storageOperand = 0;
};

// The least operand count of a row must be greater than its storage operand, since main indexes
// the operands with it. For image the subcommand is itself an operand: in "image export FILE KIND
// NAME OUTFILE" the operands are export, FILE, KIND, NAME and OUTFILE, which makes five, with the
// storage file at index 1. The operands of build are text forms, and its resource file comes
// through -o, so it has no storage operand.
const Command COMMANDS[] = {
    {"ls", ListCommand, {{"-a"}, {}, 1, 2}},
    {"tree", TreeCommand, {{}, {}, 1, 1}},
    {"cat", CatCommand, {{}, {}, 2, 2}},
    {"put", PutCommand, {{}, {"--id", "--backups"}, 2, 2}},
    {"mkdir", MakeDirectoryCommand, {{}, {"--backups"}, 2, 2}},
    {"rm", RemoveCommand, {{"-r"}, {"--backups"}, 2, 2}},
    {"check", CheckCommand, {{}, {}, 1, 1}},
    {"dump", DumpCommand, {{}, {"-o"}, 1, 1}},
    {"build", BuildCommand, {{}, {"-o", "--backups"}, 1, 64}, NO_STORAGE},
    {"date", DateCommand, {{}, {"--locale", "--flags", "--pattern"}, 1, 1}, NO_STORAGE},
    {"number", NumberCommand, {{}, {"--locale"}, 1, 1}, NO_STORAGE},
    {"gen", GenCommand, {{"--source-only", "--header-only"}, {}, 1, 1}},
    {"image", ImageCommand, {{}, {"--kind", "--name", "--backups", "--format", "-o"}, 2, 5}, 1},
    {"render", RenderCommand, {{"--sdl"}, {"-o", "--screen", "--scale"}, 2, 2}},
    {"export", ExportCommand, {{"--messages", "--help-contexts", "--windows", "--utf8"}, {}, 2, 2}},
    {"import", ImportCommand, {{"--windows"}, {"--backups"}, 2, 2}},
};

bool IsHelp(const char* word) {
    return std::strcmp(word, "-h") == 0 || std::strcmp(word, "--help") == 0;
}

} // namespace

// Returns 0 for help and version, 1 for a bare call or arguments that do not parse, and otherwise
// what Fail or the command returns.
int main(int argc, char** argv) {
    // A bare call is an error, so the text goes to standard error; when asked for with --help it
    // goes to standard output with status 0.
    if (argc < 2) {
        std::fputs(USAGE, stderr);
        return 1;
    }
    // The whole line is searched before a command is chosen, so "vesk rm FILE PATH --help" prints
    // the text and removes nothing. When both help and version are given, the earlier one wins.
    for (int i = 1; i < argc; ++i) {
        // Words after "--" are not searched, which lets an operand be spelled "-h" or "--version".
        if (std::strcmp(argv[i], "--") == 0)
            break;
        if (IsHelp(argv[i])) {
            std::fputs(USAGE, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("vesk %s\n", VESK_VERSION);
            return 0;
        }
    }
    for (const Command& command : COMMANDS) {
        // The match is exact and case counts: "LS" does not find ls.
        if (std::strcmp(argv[1], command.name) != 0)
            continue;
        Arguments arguments;
        // Parsing starts at index 2, past the program name and the command name.
        if (!ParseArguments(command.name, argc, argv, 2, command.syntax, &arguments))
            return 1;
        // This check has to come before the command runs, because the storage opens the file by
        // name itself. A file that does not exist passes, so put can make it and other commands
        // can report it missing in their own way.
        if (command.storageOperand != NO_STORAGE) {
            const std::string& file = arguments.operands[command.storageOperand];
            // An empty name would leave the message with nothing before the colon, so the
            // command's name stands in: an empty FILE for ls gives "ls: the file name is empty".
            if (const std::string problem = StorageFileProblem(file); !problem.empty())
                return Fail((file.empty() ? std::string(command.name) : file) + ": " + problem);
        }
        // Has to precede the command, since the usage text promises SOURCE_DATE_EPOCH as the time
        // stamp of everything written.
        UseRequestedClock();
        return command.run(arguments);
    }
    // Reached only when no row matched. An option placed before the command, as in "vesk -a ls
    // FILE", ends here too, because only the first argument is compared with the names.
    return Fail(std::string("unknown command \"") + argv[1] +
                "\" (vesk --help lists the commands).");
}
