// The help contexts an object editor offers: the help objects of the open resource file by
// name, with their numbers (object IDs), and the text that stands for none.
#pragma once

#include <string>
#include <utility>
#include <vector>

// Every object of the open file's "~UI_HELP" whose name does not begin with ".", in directory
// order, with its number; empty without an open file.
std::vector<std::pair<std::string, long>> HelpContextsOfOpenFile();
// The text that stands for no help context.
std::string NoHelpText();
