// The settings file as the program reads it at start-up.
#include "database/settings_service.h"
#include "fuzz_input.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    bool migrate = false;
    bool keyUnreadable = false;
    try {
        SettingsService::parseContent(fuzzBytes(data, size), migrate, keyUnreadable);
    } catch (const SettingsFormatError&) {
    } catch (const nlohmann::json::exception&) {
    }
    return 0;
}
