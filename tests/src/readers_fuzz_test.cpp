// The readers of outside text (stage files, the player's stored records, the title's publisher data) fed
// damaged and hostile texts: each gives its record or a clear error, never a crash, and the error is one
// line that names where it comes from.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/stage_file.h"
#include "engine/core/log.h"
#include "engine/core/shown_text.h"
#include "services/player_data.h"
#include "services/player_record_checks.h"
#include "services/player_stored_text.h"
#include "services/publisher_data_service.h"

namespace {

// Each legend letter is used in a row of the board, so damage can hit a definition, its use or
// both. The text itself has to read without faults, or the damaged versions would say little about
// the damage.
const std::string kStage =
    "# A board with a little of everything.\n"
    "legend a Auto direction=Up usesType=One\n"
    "legend t Trapdoor angle=80 time=0.5 ease=OutBack\n"
    "legend m Regular behaviour=Translating move=0,2 mode=Constant time=1.5\n"
    "legend b Regular behaviour=Blinking blinksTo=Hazard delay=1 interval=2\n"
    "legend g Regular child=3,3\n"
    "legend p Portable behaviour=Portable move=-1,0\n"
    "|S.a.t.E\n"
    "|  m  b\n"
    "|S.g E\n"
    "|   p\n"
    "collectable Cherry Collectable001 0,1 spin=45\n"
    "collectable Cherry Collectable002 0,3 shrinkTime=0.5\n"
    "collectable Deko Collectable001 2,1\n"
    "billboard -2,1.5\n";

// The stored texts must be sound as well: the test below first checks that they read exactly as
// written.
const std::string kProgression =
    R"({"currentLevelID":4,"levelsData":[{"id":0,"state":4,"collectableCount":3,"playCount":2},)"
    R"({"id":1,"state":3,"collectableCount":1,"playCount":5},{"id":2,"state":1,"collectableCount":0,"playCount":1}]})";
const std::string kUserData =
    R"({"hasAcceptedPrivacy":false,"hasRatedUs":true,"sessionCount":12,"playCount":40,)"
    R"("googleGamesServicesOptOut":false,"hasSeenEndOfGamePanel":false})";
// Holds single numbers, arrays and a string, so the damage reaches entries of different shapes.
const std::string kPublisherData =
    R"({"storeURL":"https://store.example/thaw","sessionCountForRateUs":3,"playCountForLevelCompleteRateUs":5,)"
    R"("livesCountForGameOverRateUs":5,"playCountForNextLevelPanel":3,"heatRange":[2,6],"livesPerRewardedVideo":3,)"
    R"("levelCompleteEventIDs":[9,19]})";

// Every prefix (every byte for short texts), random bytes, the text with bytes overwritten at random,
// its numbers made huge, and the inputs players have met: empty, null, an array, NUL bytes, deep nesting,
// UTF-16.
std::vector<std::string> DamagedVersionsOf(const std::string& text) {
    // The text must not be empty, because the overwriting below picks an index up to size() - 1.
    std::vector<std::string> versions;
    // Keeps the number of prefixes near 200 for long texts: 650 characters give a step of 3 and
    // 217 prefixes. Below 400 characters the step is 1.
    const std::size_t step = std::max<std::size_t>(1, text.size() / 200);
    for (std::size_t length = 0; length < text.size(); length += step)
        versions.push_back(text.substr(0, length));
    // The fixed seed repeats the same damage on every run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(20261225);
    // Drawn as int and cast afterwards, because the standard does not allow a character type for
    // this distribution.
    std::uniform_int_distribution<int> byte(0, 255);
    for (int i = 0; i < 60; ++i) {
        // Lengths run from 0 to 413 bytes in steps of 7.
        std::string noise(static_cast<std::size_t>(i * 7), '\0');
        for (char& c : noise) c = static_cast<char>(byte(random));
        versions.push_back(noise);
        std::string flipped = text;
        // Overwrites one to five bytes. A draw may hit the same place twice or write the byte
        // already there, so a version can still be sound, and the tests must accept a good result
        // too.
        for (int flips = 0; flips < 1 + i % 5; ++flips)
            flipped[std::uniform_int_distribution<std::size_t>(0, text.size() - 1)(random)] =
                static_cast<char>(byte(random));
        versions.push_back(flipped);
    }
    // The first two lie outside the range of a double, the next two outside 64-bit integers, and
    // -2147483649 is one below the smallest 32-bit integer. The last is the largest 32-bit
    // integer, which still fits and overflows only if something is added to it.
    for (const char* huge :
         {"1e309", "-1e400", "1e30", "99999999999999999999999", "-2147483649", "2147483647"}) {
        std::string numbers;
        bool inNumber = false;
        for (const char c : text) {
            const bool digit = c >= '0' && c <= '9';
            // A whole run of digits becomes one huge number, while signs and points stay: with
            // 2147483647, "0.5" turns into "2147483647.2147483647". Digits inside names such as
            // Collectable001 are replaced as well.
            if (digit && !inNumber) numbers += huge;
            if (!digit) numbers.push_back(c);
            inNumber = digit;
        }
        versions.push_back(numbers);
    }
    // The byte order mark for little-endian UTF-16. The texts are plain ASCII, so a zero byte
    // after each character completes the encoding.
    std::string utf16 = "\xFF\xFE";
    // The braces make a string of two characters. Parentheses would read c as a count of zero
    // bytes.
    for (const char c : text) utf16 += std::string{c, '\0'};
    // Strings with NUL bytes are built from a count, since a literal would end at the first NUL.
    // The 20000 brackets are there for readers that recurse once per level, which could exhaust
    // the stack without a depth limit.
    for (const std::string& listed :
         {std::string(), std::string("null"), std::string("[]"), std::string("[1,2,3]"),
          std::string("\"text\""), std::string(200, '\0'),
          text.substr(0, text.size() / 2) + std::string(10, '\0') + text.substr(text.size() / 2),
          std::string(20000, '[') + std::string(20000, ']'), std::string(20000, '{'), utf16})
        versions.push_back(listed);
    return versions;
}

// One line a person can read: not empty, without control bytes or bytes that are not UTF-8.
::testing::AssertionResult IsClearLine(const std::string& message) {
    if (message.empty()) return ::testing::AssertionFailure() << "an empty message";
    // A message that ShownText would alter holds something unfit to show. The failure prints the
    // altered form, so the test's own output stays readable.
    if (engine::ShownText(message) != message)
        return ::testing::AssertionFailure() << "control or stray bytes in " << engine::ShownText(message);
    return ::testing::AssertionSuccess();
}

TEST(ReadersFuzzTest, TheStageReaderGivesAStageOrFaultsNamingTheFileAndLine) {
    const StageParse sound = ParseStage(kStage, "Stages/Level005.stage");
    ASSERT_TRUE(sound.stage) << "the undamaged stage reads: "
                             << (sound.errors.empty() ? "" : sound.errors[0].ToString());
    for (const std::string& text : DamagedVersionsOf(kStage)) {
        const StageParse parse = ParseStage(text, "Stages/Level005.stage");
        // Comparing the two flags for inequality demands exactly one outcome: a stage without
        // errors or errors without a stage, never both and never neither.
        EXPECT_NE(parse.stage.has_value(), !parse.errors.empty()) << engine::ShownText(text);
        for (const LoadError& error : parse.errors) {
            EXPECT_EQ(error.file, "Stages/Level005.stage");
            EXPECT_TRUE(IsClearLine(error.message)) << engine::ShownText(text);
        }
    }
}

TEST(ReadersFuzzTest, TheStoredRecordReaderGivesPlayableRecordsAndLogsEveryFault) {
    const struct {
        PlayerDataKey key;
        const std::string& text;
    } records[] = {{PlayerDataKey::ProgressionData, kProgression}, {PlayerDataKey::UserData, kUserData}};
    for (const auto& record : records) {
        // The damaged texts log errors on purpose, which would flood the console. LogCapture still
        // collects them.
        engine::Log::SetConsoleEnabled(false);
        PlayerData sound;
        ASSERT_EQ(ReadCheckedStoredText(sound, record.key, record.text), StoredTextReading::AsWritten);
        for (const std::string& text : DamagedVersionsOf(record.text)) {
            // A new capture and new player data for each text keep the errors and values of one
            // version from counting for the next.
            engine::LogCapture log;
            PlayerData read;
            const StoredTextReading reading = ReadCheckedStoredText(read, record.key, text);
            const std::vector<std::string> errors = log.Messages(engine::LogLevel::Error);
            // Holds in both directions: a text that was corrected or refused must leave an error,
            // and one read as written must leave none.
            EXPECT_EQ(reading == StoredTextReading::AsWritten, errors.empty()) << engine::ShownText(text);
            for (const std::string& error : errors) {
                // rfind with position 0 looks only at the start, so this checks the prefix.
                EXPECT_EQ(error.rfind("The stored " + PlayerDataKeyName(record.key) + " ", 0), 0u) << error;
                EXPECT_TRUE(IsClearLine(error)) << engine::ShownText(text);
            }
            // Whatever was read is within what the game plays: checking it again finds nothing.
            EXPECT_TRUE(CorrectRecord(read.progressionData).empty()) << engine::ShownText(text);
            // Only one of the two records was read from the text. The other still has its
            // defaults, and those must pass the check too.
            EXPECT_TRUE(CorrectRecord(read.userData).empty()) << engine::ShownText(text);
        }
    }
}

TEST(ReadersFuzzTest, ThePublisherDataReaderGivesUsableTunablesOrRefusesNamingTheEntry) {
    for (const std::string& text : DamagedVersionsOf(kPublisherData)) {
        // Only std::runtime_error counts as a refusal. An exception of an unrelated type escapes
        // the handler and fails the test.
        try {
            const PublisherData read =
                PublisherDataService::PublisherDataFromBackendTitleData({{"PublisherDataV2", text}});
            // Stops the test before the two entries are indexed, in case the range has another
            // size.
            ASSERT_EQ(read.heatRange.size(), 2u) << engine::ShownText(text);
            // A NaN fails this as well, since every ordered comparison with it is false.
            EXPECT_GE(read.heatRange[0], 0.0f);
            EXPECT_GE(read.heatRange[1], 0.0f);
            EXPECT_GE(read.livesPerRewardedVideo, 0);
        } catch (const std::runtime_error& refusal) {
            const std::string message = refusal.what();
            EXPECT_EQ(message.rfind("The title data PublisherDataV2 cannot be ", 0), 0u) << message;
            EXPECT_TRUE(IsClearLine(message)) << engine::ShownText(text);
        }
    }
}

}  // namespace
