// The answer every service gives to I_GET_SERVICE_NAME (6007): its name, also put where the
// asker's text pointer is when it gave one.
#pragma once

inline void* DGN_AnswerServiceName(const char* name, void* data) {
    if (data)
        *static_cast<const char**>(data) = name;
    return const_cast<char*>(name);
}
