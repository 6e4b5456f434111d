#include "platform/system_language.h"

#include <gtest/gtest.h>

#include "support/scoped_environment.h"

namespace {

TEST(SystemLanguageTest, NamesTheLanguageOfALocale) {
    const std::pair<const char*, const char*> cases[] = {
        {"es_ES.UTF-8", "Spanish"}, {"pt-BR", "Portuguese"}, {"de", "German"},     {"EN_us", "English"},
        {"sr@latin", "Serbian"},    {"nb_NO", "Norwegian"},  {"xx_YY", "Unknown"}, {"", "Unknown"},
    };
    for (const auto& [locale, language] : cases) EXPECT_EQ(LanguageOfLocale(locale), language) << locale;
}

TEST(SystemLanguageTest, TakesTheFirstLocaleVariableThatNamesALanguage) {
    struct Case {
        std::map<std::string, std::string> environment;
        const char* language;
    };
    const Case cases[] = {
        {{{"LANGUAGE", "fr:en"}, {"LC_ALL", "de_DE.UTF-8"}, {"LANG", "es_ES.UTF-8"}}, "French"},
        {{{"LC_ALL", "C"}, {"LC_MESSAGES", "it_IT"}, {"LANG", "es_ES.UTF-8"}}, "Italian"},
        {{{"LANGUAGE", ""}, {"LC_ALL", "C.UTF-8"}, {"LANG", "es_ES.UTF-8"}}, "Spanish"},
        {{{"LANG", "POSIX"}}, "Unknown"},
        {{}, "Unknown"},
    };
    for (const Case& test : cases) {
        ScopedLocaleEnvironment environment(test.environment);
        EXPECT_EQ(SystemLanguage(), test.language);
    }
}

}  // namespace
