// The editor's shared designer data: see i18n_designer.hpp.
#include "designer/intl/i18n_designer.hpp"

#include "designer/intl/i18n_pages.hpp"
#include "designer/intl/i18n_tables.hpp"
#include "designer/service/designer_state.hpp"
#include "designer/service/service_manager.hpp"
#include "framework/event_manager.hpp"
#include "framework/help_stub.hpp"
#include "framework/window_manager.hpp"
#include "intl/international.hpp"

namespace {

VSK_STORAGE_READ_ONLY* i18nFile = nullptr;
std::string designerLanguage;
std::string designerLocale;

// `current` when "p_i18n" has `kind` of that name, else `builtIn`.
std::string HeldName(const char* kind, const char* current, const char* builtIn) {
    if (current && *current && DGN_HoldsI18N(*DGN_I18nFile(), kind, current))
        return current;
    return builtIn;
}

} // namespace

VSK_STORAGE_READ_ONLY* DGN_I18nFile() {
    return OpenDesignerFile(i18nFile, DGN_I18N_FILE);
}

const std::string& DGN_DesignerLanguage() {
    DGN_TakeDesignerNames();
    return designerLanguage;
}

const std::string& DGN_DesignerLocale() {
    DGN_TakeDesignerNames();
    return designerLocale;
}

void DGN_TakeDesignerNames() {
    if (!designerLanguage.empty())
        return;
    designerLanguage = HeldName(DGN_LANGUAGE_KIND, VSK_INTERNATIONAL::languageManager.currentName,
                                DGN_DEFAULT_LANGUAGE);
    designerLocale =
        HeldName(DGN_LOCALE_KIND, VSK_INTERNATIONAL::localeManager.currentName, DGN_DEFAULT_LOCALE);
}

UI_WINDOW_OBJECT* DGN_FindService(const char* className) {
    return _serviceManager ? _serviceManager->FindService(className) : nullptr;
}

void DGN_ShowI18nHelp(const UI_WINDOW_OBJECT* object, const UI_WINDOW_OBJECT& fallback) {
    UI_HELP_STUB* help = UI_WINDOW_OBJECT::helpProvider;
    if (!help)
        return;
    help->SetHelpStorage(DGN_I18nFile(), false);
    help->DisplayHelp(UI_WINDOW_OBJECT::rootManager,
                      object && object->helpTopic ? object->helpTopic : fallback.helpTopic);
}

DGN_WAIT_POINTER::DGN_WAIT_POINTER() {
    if (UI_WINDOW_OBJECT::eventQueue)
        UI_WINDOW_OBJECT::eventQueue->DeviceState(EV_MOUSE, DM_WAIT);
}

DGN_WAIT_POINTER::~DGN_WAIT_POINTER() {
    if (UI_WINDOW_OBJECT::eventQueue)
        UI_WINDOW_OBJECT::eventQueue->DeviceState(EV_MOUSE, DM_VIEW);
}
