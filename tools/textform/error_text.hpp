// Storage error codes in words, for every message of the tool and the text form: a user reads
// what went wrong, never a bare number.
#pragma once

#include <string>

namespace vesk::textform {

// A sentence for a storage error code (storage/storage.hpp): the storage's own codes by what
// they mean, any other as the host's errno.
std::string ErrorText(int code);

} // namespace vesk::textform
