// The error system on the host's message box.
#include "framework/error_system.hpp"

#include "framework/window_object.hpp"
#include "host/controls/controls.hpp"
#include "host/window_system.hpp"
#include "intl/map_chars.hpp"
#include "intl/message_tables.hpp"

#include <memory>
#include <string>

namespace {

constexpr const char* CLASS_NAME = "UI_ERROR_SYSTEM";
constexpr VSK_NUMBERID MSG_TITLE = 0;

// Library text (ISO 8859-1) in the host's code page.
std::string ToHost(const char* text) {
    // With no character map installed the text goes to the host unconverted.
    const VSK_MAP_CHARS* map = VSK_INTERNATIONAL::charMap;
    if (!map)
        return text;
    // The unique_ptr frees the converted array once it is copied; a null result becomes an empty
    // string, since a std::string cannot be built from a null pointer.
    std::unique_ptr<char[]> converted(map->TextToHardware(text, nullptr, true));
    return converted ? std::string(converted.get()) : std::string();
}

host::Handle TopLevelOf(const UI_WINDOW_OBJECT* object, const host::WindowSystem& system) {
    // The handle is tested with IsWindow before it is queried, so an object without a live host
    // window yields NO_WINDOW and OwnerOf moves on to its next choice.
    if (!object || !system.IsWindow(object->systemHandle))
        return host::NO_WINDOW;
    return system.QueryTopLevel(object->systemHandle);
}

// Dereferences windowOrManager at once, so it must not be null; ReportError checks that before
// calling.
host::Handle OwnerOf(UI_WINDOW_OBJECT* windowOrManager, const host::WindowSystem& system) {
    auto* front = static_cast<UI_WINDOW_OBJECT*>(windowOrManager->Query(Q_FIRST, nullptr, 0));
    host::Handle owner = TopLevelOf(front, system);
    if (owner == host::NO_WINDOW)
        owner = TopLevelOf(windowOrManager, system);
    return owner == host::NO_WINDOW ? host::DESKTOP : owner;
}

} // namespace

UI_ERROR_SYSTEM::UI_ERROR_SYSTEM() : messages(VSK_AcquireMessages(CLASS_NAME)) {}

UI_ERROR_SYSTEM::~UI_ERROR_SYSTEM() {
    if (messages)
        VSK_INTERNATIONAL::languageManager.Release(messages);
}

int UI_ERROR_SYSTEM::ReportError(UI_WINDOW_OBJECT* windowOrManager, int errorType,
                                 const char* message, const char* caption) {
    // The alarm comes before the argument checks because ReportErrorFormatted passes a null
    // message to get the sound alone.
    ScreenBeep();
    host::WindowSystem* system = ScreenHost();
    if (!windowOrManager || !message || !system)
        return 0;
    if (!caption)
        caption = messages ? messages->MessageText(MSG_TITLE, true) : nullptr;

    host::MessageBoxRequest request;
    request.text = ToHost(message);
    request.title = caption ? ToHost(caption) : std::string();
    // Only the OK_CANCEL bit counts: 0x0021 gives both buttons, 0x0001 gives OK alone.
    request.buttons =
        errorType & OK_CANCEL ? host::MessageBoxButtons::OkCancel : host::MessageBoxButtons::Ok;
    request.icon = host::SystemIcon::Warning;
    // The display registers the standard controls; doing it again is harmless and lets the
    // box come up on a host that no display has prepared.
    host::RegisterStandardControls(*system);
    const host::MessageBoxAnswer answer =
        host::ShowMessageBox(*system, OwnerOf(windowOrManager, *system), request);
    return answer == host::MessageBoxAnswer::Ok ? ANSWER_OK : 0;
}

int UI_ERROR_SYSTEM::ReportErrorFormatted(UI_WINDOW_OBJECT* windowOrManager, int errorType,
                                          const char* format, VSK_FORMAT_ARGUMENTS arguments) {
    if (!format) // no message: the alarm only, as ReportError does
        return ReportError(windowOrManager, errorType, nullptr);
    // One char more than MESSAGE_LENGTH for the closing zero: 1024 characters need 1025 bytes.
    char text[MESSAGE_LENGTH + 1];
    VSK_FormatText(text, sizeof text, format, arguments);
    // ReportError is virtual, so an override in a derived class receives formatted messages too.
    return ReportError(windowOrManager, errorType, text);
}
