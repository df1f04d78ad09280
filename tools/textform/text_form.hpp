// The text form of resource files: a whole storage file as one JSON document, and back.
//
// Every directory and object becomes one entry, in directory order. Modelled objects (windows
// of the classes window_record.cpp knows, message tables and languages, locales, help
// contexts, string lists) are written field by field; every other object, and every modelled
// one whose fields would not give back its exact bytes, is written raw (path, object ID,
// hexadecimal bytes), so a file always rebuilds with the same objects byte for byte. A build
// makes each window's code-generation objects ("~UI_HPP", "~UI_CPP") with the window's own
// store (code_objects.hpp), and a dump leaves out those a build makes again exactly. Layout:
// docs/text-form.md. Host files are the caller's.
#pragma once

#include "storage/storage.hpp"

#include <nlohmann/json.hpp>

#include <string>

namespace vesk::textform {

// The text form of every entry of `storage`; false with a sentence in `error`.
bool Dump(VSK_STORAGE_READ_ONLY& storage, nlohmann::json* form, std::string* error);

// Parses a text form, refusing one that is not JSON or nests deeper than a text form does;
// false with a sentence in `error`.
bool ParseForm(const std::string& text, nlohmann::json* form, std::string* error);

// Writes the entries of `form` into `storage` (new and empty, opened for writing); false
// with a sentence in `error`, and then the caller must not save the storage.
bool Build(const nlohmann::json& form, VSK_STORAGE& storage, std::string* error);

} // namespace vesk::textform
