/*
 * Checks the stage text format by feeding small drawn boards to ParseStage and comparing the
 * tiles, collectables and messages that come back. Tests of valid text go through Parse, which
 * reports unexpected errors and hands over the stage, and then look tiles up by cell. Tests of
 * faulty text go through Errors, which keeps only the messages, and compare complete lists, so a
 * missing, extra or reordered message fails. The expected wording is part of the check: a changed
 * message in the parser has to be changed here too.
 */
#include "board/stage_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/enum_names.h"
#include "src/vector_printing.h"

namespace {

StageDefinition Parse(const std::string& text) {
    auto parse = ParseStage(text, "Stages/Test.stage", LevelID::Level004);
    std::string errors;
    for (const auto& error : parse.errors) errors += error.ToString() + "\n";
    EXPECT_TRUE(parse.stage.has_value()) << errors;
    return parse.stage.value_or(StageDefinition{});
}

// Gives the messages in the order the parser reports them, and an empty list for valid text. No
// level is passed here, unlike in Parse, and the default file name is the prefix the fault tables
// expect on their messages.
std::vector<std::string> Errors(const std::string& text, const std::string& file = "Stages/Level007.stage") {
    std::vector<std::string> messages;
    for (const auto& error : ParseStage(text, file).errors) messages.push_back(error.ToString());
    return messages;
}

// Finds a tile by its cell, counted from 0, and returns null for a gap. The pointer leads into the
// stage's own tile list, so the stage must be kept in a variable while it is used; the child test
// also compares these addresses.
const TileDefinition* TileAt(const StageDefinition& stage, int row, int column) {
    for (const TileDefinition& tile : stage.tiles)
        if (tile.row == row && tile.column == column) return &tile;
    return nullptr;
}

// Covers how a character's place in the text becomes a cell. The column is counted from just after
// the bar, so in the first row S is column 0, the gap is column 3 and E is column 4.
TEST(StageFileTest, RowsRunAlongXAndColumnsAlongZ) {
    const auto stage = Parse(
        "# a comment line\n"
        "|S.+ E   \n"  // trailing spaces are gaps
        "|\n"          // a row of gaps
        "| ^v<>\n");
    EXPECT_EQ(stage.levelID, LevelID::Level004);
    EXPECT_EQ(stage.file, "Stages/Test.stage");
    // The row of gaps counts as a row, or the arrows would move up to row 1. The trailing spaces
    // after E do not widen the board, so it has 5 columns and not 8.
    EXPECT_EQ(stage.rows, 3);
    EXPECT_EQ(stage.columns, 5);
    // Must stop the test on a wrong count, because the loop below uses the same index for the
    // expected array and would run past its end.
    ASSERT_EQ(stage.tiles.size(), 8u);
    // Reading order: row by row from the top, each row from the left.
    const struct {
        int row, column;
        TileType type;
        Direction direction;
    } expected[] = {
        {0, 0, TileType::SpawnPoint, Direction::Right},
        {0, 1, TileType::Regular, Direction::Right},
        {0, 2, TileType::Intersection, Direction::Right},
        {0, 4, TileType::EndPoint, Direction::Right},
        {2, 1, TileType::Auto, Direction::Up},
        {2, 2, TileType::Auto, Direction::Down},
        {2, 3, TileType::Auto, Direction::Left},
        {2, 4, TileType::Auto, Direction::Right},
    };
    for (std::size_t i = 0; i < stage.tiles.size(); ++i) {
        const TileDefinition& tile = stage.tiles[i];
        EXPECT_EQ(tile.row, expected[i].row) << i;
        EXPECT_EQ(tile.column, expected[i].column) << i;
        // The row becomes x and the column becomes z, with y at 0: the last arrow, at row 2 and
        // column 4, stands at (2, 0, 4).
        EXPECT_EQ(tile.position, glm::vec3(expected[i].row, 0, expected[i].column)) << i;
        // Compared as names so that a failure prints the type and not a bare number.
        EXPECT_EQ(ToString(tile.type), ToString(expected[i].type)) << i;
        EXPECT_EQ(ToString(tile.direction), ToString(expected[i].direction)) << i;
    }
    EXPECT_EQ(stage.tiles[0].line, 2);
    EXPECT_EQ(stage.tiles[4].line, 4);
}

// Ten characters are drawn and ten types listed in the same order, so a new built-in character
// needs an entry in both. The four arrow characters are covered by the test above.
TEST(StageFileTest, EveryBuiltInCharacterDrawsItsTileWithTheDefaults) {
    const auto stage = Parse("|S.EXOCPTH+\r\n");  // a Windows line end is fine too
    const TileType types[] = {TileType::SpawnPoint,  TileType::Regular,  TileType::EndPoint,
                              TileType::Hazard,      TileType::SafeZone, TileType::Checkpoint,
                              TileType::Portable,    TileType::Trapdoor, TileType::Heater,
                              TileType::Intersection};
    // Guards the indexing of types, and also shows that the carriage return at the end of the row
    // did not count as a tile.
    ASSERT_EQ(stage.tiles.size(), std::size(types));
    for (std::size_t i = 0; i < stage.tiles.size(); ++i) {
        const TileDefinition& tile = stage.tiles[i];
        EXPECT_EQ(ToString(tile.type), ToString(types[i]));
        EXPECT_FALSE(tile.doesHide);
        EXPECT_TRUE(tile.hasEffects);
        EXPECT_FALSE(tile.child || tile.hazard);
        // The trapdoor is the exception among the defaults: it is used up after one use and
        // carries its own behaviour data, where the others are static with infinite uses.
        if (tile.type == TileType::Trapdoor) {
            EXPECT_EQ(tile.usesType, TileUsesType::One);
            EXPECT_EQ(std::get<TrapdoorDefinition>(tile.behaviour), TrapdoorDefinition{});
        } else {
            EXPECT_EQ(tile.usesType, TileUsesType::Infinite) << ToString(tile.type);
            EXPECT_TRUE(std::holds_alternative<StaticTileDefinition>(tile.behaviour)) << ToString(tile.type);
        }
    }
}

// Four legend entries are drawn in one row, so their columns follow from the board: a is 2, h is
// 3, d is 4 and t is 5. The settings differ from the defaults where possible, so that one the
// parser ignored would show.
TEST(StageFileTest, LegendTilesCarryTheirSettings) {
    const auto stage = Parse(
        "legend a Auto direction=Up usesType=One doesHide=yes effects=no\n"
        "legend h Regular hazard=plain hazardType=Soft\n"
        "legend d Regular hazard=delayed delayTime=0.5 activeTime=2\n"
        "legend t Trapdoor angle=-80 time=0.4 ease=OutBounce usesType=Infinite\n"
        "|S.ahdtE\n");
    const TileDefinition& arrow = *TileAt(stage, 0, 2);
    EXPECT_EQ(arrow.character, 'a');
    EXPECT_EQ(arrow.type, TileType::Auto);
    EXPECT_EQ(arrow.direction, Direction::Up);
    EXPECT_EQ(arrow.usesType, TileUsesType::One);
    EXPECT_TRUE(arrow.doesHide);
    EXPECT_FALSE(arrow.hasEffects);

    const TileDefinition& plain = *TileAt(stage, 0, 3);
    ASSERT_TRUE(plain.hazard);
    // A plain hazard has the delayed flag off and keeps 1 second for both times, although they
    // play no part in its legend line.
    EXPECT_EQ(*plain.hazard, (HazardDefinition{HazardType::Soft, false, 1.0f, 1.0f}));
    const TileDefinition& delayed = *TileAt(stage, 0, 4);
    ASSERT_TRUE(delayed.hazard);
    // Without hazardType= the hazard is Hard. The last two values are delayTime and activeTime, in
    // that order.
    EXPECT_EQ(*delayed.hazard, (HazardDefinition{HazardType::Hard, true, 0.5f, 2.0f}));

    const TileDefinition& trapdoor = *TileAt(stage, 0, 5);
    // The legend overrides the single use a trapdoor has by default.
    EXPECT_EQ(trapdoor.usesType, TileUsesType::Infinite);
    EXPECT_EQ(std::get<TrapdoorDefinition>(trapdoor.behaviour).animationData,
              (AnimationData{-80.0f, 0.4f, Ease::OutBounce, 0.0f, 0.0f}));
}

// One row draws the eight legend characters after S and a plain tile, so m is column 2 and k is
// column 9. The first legend entry is split over two string literals but is a single line of the
// stage text.
TEST(StageFileTest, MovingAndTimedTilesCarryTheirParameters) {
    const auto stage = Parse(
        "legend m Regular behaviour=Translating move=0,3 mode=Constant time=1.5 ease=InOutBack "
        "overshoot=1.2\n"
        "legend p Portable behaviour=Portable move=-2,0\n"
        "legend r Auto behaviour=RotatingArrow directions=Left,Up,Right interval=1.5 time=0.2 ease=Linear\n"
        "legend s Regular behaviour=Spinning speed=-45\n"
        "legend b Regular behaviour=Blinking blinksTo=SafeZone delay=1 interval=2 yPositions=0.9,0.7\n"
        "legend B Hazard behaviour=Blinking blinksTo=Regular\n"
        "legend q Regular behaviour=Translating move=1,0\n"
        "legend k Regular behaviour=Blinking\n"
        "|S.mprsbBqk\n"
        "|..E\n");
    const auto& translating = std::get<TranslatingTileDefinition>(TileAt(stage, 0, 2)->behaviour);
    EXPECT_EQ(translating.mode, TranslationMode::Constant);
    // A move is written as rows,columns, so 0,3 means three columns along z.
    EXPECT_EQ(translating.move, glm::vec3(0, 0, 3));
    // The overshoot setting ends up as the first value of the animation data, ahead of time and
    // ease.
    EXPECT_EQ(translating.animationData, (AnimationData{1.2f, 1.5f, Ease::InOutBack, 0.0f, 0.0f}));
    // A transport tile eases as the zero it carries.
    EXPECT_EQ(
        std::get<TranslatingTileDefinition>(TileAt(stage, 0, 8)->behaviour),
        (TranslatingTileDefinition{
            // This entry gives only its move, so the values here are the defaults: Transport mode,
            // one second and no overshoot.
            TranslationMode::Transport, {1, 0, 0}, AnimationData{0.0f, 1.0f, Ease::OutSine, 0.0f, 0.0f}}));

    EXPECT_EQ(std::get<PortableTileDefinition>(TileAt(stage, 0, 3)->behaviour).move, glm::vec3(-2, 0, 0));

    const TileDefinition& rotating = *TileAt(stage, 0, 4);
    const auto& arrow = std::get<RotatingAutoTileDefinition>(rotating.behaviour);
    EXPECT_EQ(arrow.directions, (std::vector{Direction::Left, Direction::Up, Direction::Right}));
    // Two durations must not be mixed up: interval=1.5 is stored in the definition itself, while
    // time=0.2 goes into its animation data.
    EXPECT_EQ(arrow.time, 1.5f);
    EXPECT_EQ(arrow.animationData.time, 0.2f);
    EXPECT_EQ(arrow.animationData.ease, Ease::Linear);
    EXPECT_EQ(rotating.direction, Direction::Left);  // it starts on its first direction

    EXPECT_EQ(std::get<SpinningTileDefinition>(TileAt(stage, 0, 5)->behaviour).speed, -45.0f);

    const auto& blinking = std::get<BlinkingTileDefinition>(TileAt(stage, 0, 6)->behaviour);
    // The first type is the one the tile is drawn with and the second comes from blinksTo, so the
    // order matters.
    EXPECT_EQ(blinking.types, (std::array{TileType::Regular, TileType::SafeZone}));
    EXPECT_EQ(blinking.delay, 1.0f);
    // The interval setting is stored under the name time, next to delay.
    EXPECT_EQ(blinking.time, 2.0f);
    EXPECT_EQ(blinking.yPositions, (std::array{0.9f, 0.7f}));
    EXPECT_EQ(TileAt(stage, 0, 7)->type, TileType::Hazard);
    EXPECT_EQ(std::get<BlinkingTileDefinition>(TileAt(stage, 0, 7)->behaviour).types,
              (std::array{TileType::Hazard, TileType::Regular}));
    // A Regular tile may blink without further settings. A Hazard tile may not, as the fault table
    // below expects an error when blinksTo is left out.
    EXPECT_EQ(std::get<BlinkingTileDefinition>(TileAt(stage, 0, 9)->behaviour), BlinkingTileDefinition{});
}

// The links run both ways: a at 0,1 names 2,3, which is drawn two rows later, and b at 2,3 names
// 0,1. The parser therefore has to accept a link to a cell further down the board, and a pair of
// tiles that point at each other.
TEST(StageFileTest, ChildLinksPointAtTheTileOfTheirCell) {
    const auto stage = Parse(
        "legend a Regular child=2,3\n"
        "legend b Regular child=0,1\n"
        "legend p Portable behaviour=Portable move=0,-1\n"
        "legend c Regular child=1,3\n"
        "|Sa..\n"
        "|   p\n"
        "|c  bE\n");
    const TileDefinition& a = *TileAt(stage, 0, 1);
    const TileDefinition& b = *TileAt(stage, 2, 3);
    // The links are optional values, so they are checked before being read.
    ASSERT_TRUE(a.child && b.child);
    // A child is stored as an index into the stage's tiles, not as a cell, so comparing addresses
    // proves that it leads to the very tile drawn there.
    EXPECT_EQ(&stage.tiles[*a.child], &b);
    EXPECT_EQ(&stage.tiles[*b.child], &a);
    ASSERT_TRUE(TileAt(stage, 2, 0)->child);
    // A platform is a valid child, unlike a translating tile, which the fault table below expects
    // to be refused.
    EXPECT_EQ(&stage.tiles[*TileAt(stage, 2, 0)->child], TileAt(stage, 1, 3));
}

// The platform is drawn at 0,2 and moves by 0,2, so its other place is 0,4, a gap on the board.
// The Deko there is accepted for that reason. It also shares its id with a cherry, which is
// allowed because the types differ.
TEST(StageFileTest, CollectablesAndTheBillboard) {
    const auto stage = Parse(
        "legend p Portable behaviour=Portable move=0,2\n"
        "|S.p  E\n"
        "collectable Cherry Collectable001 0,1\n"
        "collectable Deko Collectable001 0,4 spin=45 shrinkTime=0.5 shrinkEase=OutBack shrinkEaseValue=2\n"
        "collectable Cherry Collectable003 0,5\n"
        "billboard -1.5,2\n");
    ASSERT_EQ(stage.collectables.size(), 3u);
    const CollectableDefinition& cherry = stage.collectables[0];
    EXPECT_EQ(cherry.type, CollectableType::Cherry);
    EXPECT_EQ(cherry.id, CollectableID::Collectable001);
    EXPECT_EQ(cherry.position, glm::vec3(0, 0, 1));
    // A collectable line without settings must leave both animations at the defaults of the
    // definition, so the expected values are taken from a fresh one and not repeated here.
    EXPECT_EQ(cherry.animationData, CollectableDefinition{}.animationData);
    EXPECT_EQ(cherry.disableAnimationData, CollectableDefinition{}.disableAnimationData);
    const CollectableDefinition& deko = stage.collectables[1];  // over the platform's place
    EXPECT_EQ(deko.type, CollectableType::Deko);
    // The spin setting lands in the value of the first animation, while the three shrink settings
    // fill the second one.
    EXPECT_EQ(deko.animationData.value, 45.0f);
    EXPECT_EQ(deko.disableAnimationData, (AnimationData{0.0f, 0.5f, Ease::OutBack, 2.0f, 0.0f}));
    EXPECT_EQ(stage.collectables[2].id, CollectableID::Collectable003);
    // The billboard may stand outside the board and between cells, so a negative row and a
    // fraction are both valid.
    EXPECT_EQ(stage.billboardPosition, glm::vec3(-1.5f, 0, 2));
}

// The row S...E is 5 columns wide with its middle at column 2, and the default place is two rows
// above row 0, hence (-2, 0, 2).
TEST(StageFileTest, WithoutABillboardLineItStandsAboveTheBoardCentred) {
    EXPECT_EQ(Parse("|S...E\n").billboardPosition, glm::vec3(-2, 0, 2));
}

// Ten spawn points and one end point make 11 tiles, exactly at the limit; the table below has the
// case beyond it. The text also ends without a line break, and its last row must still be read.
TEST(StageFileTest, TenSpawnPointsAreAllowed) { EXPECT_EQ(Parse("|SSSSSSSSSSE").tiles.size(), 11u); }

// Pairs short faulty texts with the full list of messages they must give. A fault that belongs to
// the whole file, such as a missing board, carries the file name without a line number.
TEST(StageFileTest, EveryFaultNamesTheFileAndTheLine) {
    const struct {
        std::string text;
        std::vector<std::string> expected;
    } cases[] = {
        {"|S.E\n|\n|\n|.Q.\n", {"Stages/Level007.stage:4: unknown tile 'Q'"}},
        {"|S.E\n|..\xC3\xA9.Q.Q\n",
         {"Stages/Level007.stage:2: unknown tile '\xC3\xA9'", "Stages/Level007.stage:2: unknown tile 'Q'"}},
        {"|S.\tE\n", {"Stages/Level007.stage:1: tab in the board: draw gaps with spaces"}},
        {"|S.E\ntiles 3\n",
         {"Stages/Level007.stage:2: unknown line 'tiles': a line is a board row starting with '|', legend, "
          "collectable or billboard"}},
        {"|S.E\n  |..\n",
         {"Stages/Level007.stage:2: a board row starts with '|' at the very start of its line"}},
        {"|S.E\n\n|..\n",
         {"Stages/Level007.stage:3: the board's rows must stand together, but the board above ends on "
          "line 1"}},
        {"# nothing yet\n", {"Stages/Level007.stage: no board: draw it with rows that start with '|'"}},
        {"|...\n|..E\n", {"Stages/Level007.stage:1: no spawn point: a stage needs at least one"}},
        {"|S..\n", {"Stages/Level007.stage:1: no end point: a stage needs at least one"}},
        {"|E\n|SSSSS\n|SSSSS\n|SS\n",
         {"Stages/Level007.stage:4: 12 spawn points: a stage holds at most ten zeros (this row has the "
          "11th)"}},
        // Legend lines.
        {"legend a\n|SaE\n",
         {"Stages/Level007.stage:1: a legend line reads: legend <character> <tile type> [settings]"}},
        {"legend ab Regular\n|SE\n",
         {"Stages/Level007.stage:1: legend character 'ab' must be one printable character other than '|' and "
          "'#'"}},
        {"legend S Regular\n|SE\n",
         {"Stages/Level007.stage:1: 'S' already draws a SpawnPoint tile; pick another character"}},
        {"legend a Regular\n|SaE\nlegend a Heater\n",
         {"Stages/Level007.stage:3: 'a' is already defined on line 1"}},
        {"legend a Floor\n|SaE\n",
         {"Stages/Level007.stage:1: unknown tile type 'Floor' (Regular, SpawnPoint, EndPoint, Intersection, "
          "Hazard, "
          "SafeZone, Checkpoint, Auto, Portable, Trapdoor, Heater)"}},
        {"legend a Regular\n|SE\n", {"Stages/Level007.stage:1: 'a' is defined but not drawn on the board"}},
        {"legend a Regular colour=red\n|SaE\n", {"Stages/Level007.stage:1: unknown setting 'colour'"}},
        {"legend a Regular doesHide\n|SaE\n",
         {"Stages/Level007.stage:1: setting 'doesHide' must read key=value"}},
        {"legend a Regular doesHide=yes doesHide=no\n|SaE\n",
         {"Stages/Level007.stage:1: setting 'doesHide' is given twice"}},
        {"legend a Regular usesType=Twice doesHide=maybe direction=None\n|SaE\n",
         {"Stages/Level007.stage:1: direction must be Up, Down, Left or Right, not 'None'",
          "Stages/Level007.stage:1: usesType must be One or Infinite, not 'Twice'",
          "Stages/Level007.stage:1: doesHide must be yes or no, not 'maybe'"}},
        {"legend a Regular move=0,2\n|SaE\n",
         {"Stages/Level007.stage:1: setting 'move' does not apply to this tile; it is for "
          "behaviour=Translating and "
          "behaviour=Portable"}},
        {"legend a Regular behaviour=Flying\n|SaE\n",
         {"Stages/Level007.stage:1: behaviour must be Translating, Portable, RotatingArrow, Spinning or "
          "Blinking, not "
          "'Flying'"}},
        {"legend a Regular behaviour=Translating\n|SaE\n",
         {"Stages/Level007.stage:1: a moving tile needs move=<rows>,<columns>, the offset to its other "
          "place"}},
        {"legend a Regular behaviour=Portable move=0,0\n|SaE\n",
         {"Stages/Level007.stage:1: move must be an offset <rows>,<columns> other than 0,0, not '0,0'"}},
        {"legend a Regular behaviour=Translating move=1,2 time=-1\n|SaE\n",
         {"Stages/Level007.stage:1: time must be a number of seconds, 0 or more, not '-1'"}},
        {"legend a Regular behaviour=RotatingArrow directions=Up,Left\n|SaE\n",
         {"Stages/Level007.stage:1: behaviour=RotatingArrow needs an Auto tile, not Regular"}},
        {"legend a Auto behaviour=RotatingArrow directions=Up\n|SaE\n",
         {"Stages/Level007.stage:1: directions must be two or more of Up, Down, Left, Right, such as "
          "directions=Up,Right, not 'Up'"}},
        {"legend a Auto behaviour=RotatingArrow\n|SaE\n",
         {"Stages/Level007.stage:1: a rotating arrow needs two or more of Up, Down, Left, Right, such as "
          "directions=Up,Right"}},
        {"legend a Auto behaviour=RotatingArrow directions=Up,Down direction=Up\n|SaE\n",
         {"Stages/Level007.stage:1: a rotating arrow starts on the first of its directions; write "
          "directions=, not "
          "direction="}},
        {"legend a Trapdoor behaviour=Spinning\n|SaE\n",
         {"Stages/Level007.stage:1: a Trapdoor tile cannot also have behaviour=Spinning"}},
        {"legend a Hazard behaviour=Blinking\n|SaE\n",
         {"Stages/Level007.stage:1: a blinking Hazard tile must blink to another type: set blinksTo="}},
        {"legend a Regular behaviour=Blinking blinksTo=Trapdoor\n|SaE\n",
         {"Stages/Level007.stage:1: a blinking tile cannot become a Trapdoor"}},
        {"legend a Regular hazardType=Soft\n|SaE\n",
         {"Stages/Level007.stage:1: setting 'hazardType' does not apply to this tile; it is for tiles with "
          "hazard=plain or hazard=delayed"}},
        {"legend a Regular hazard=plain delayTime=2\n|SaE\n",
         {"Stages/Level007.stage:1: setting 'delayTime' does not apply to this tile; it is for tiles with "
          "hazard=delayed"}},
        {"legend a Regular angle=90\n|SaE\n",
         {"Stages/Level007.stage:1: setting 'angle' does not apply to this tile; it is for Trapdoor tiles"}},
        // Child links.
        {"legend a Regular child=0,5\n|SaE\n",
         {"Stages/Level007.stage:1: child 0,5 of 'a' is not a tile: row 0, column 5 holds no tile"}},
        {"\nlegend a Regular child=1,1\n|SaE\n|.  .\n",
         {"Stages/Level007.stage:2: child 1,1 of 'a' is not a tile: row 1, column 1 holds no tile"}},
        {"legend a Regular child=0,1\n|SaE\n",
         {"Stages/Level007.stage:1: child 0,1 of 'a' is that tile itself"}},
        {"legend a Regular child=0,3\nlegend m Regular behaviour=Translating move=1,0\n|SaEm\n",
         {"Stages/Level007.stage:1: child 0,3 of 'a' is a moving tile; a child is a teleport destination (a "
          "tile "
          "that does not move) or a platform (behaviour=Portable)"}},
        {"legend a Regular child=here\n|SaE\n",
         {"Stages/Level007.stage:1: child must be a cell <row>,<column>, not 'here'"}},
        // Collectables and the billboard.
        {"|S.E\ncollectable Cherry Collectable001\n",
         {"Stages/Level007.stage:2: a collectable line reads: collectable <Cherry or Deko> <Collectable001 "
          "to "
          "Collectable010> <row>,<column> [settings]"}},
        {"|S.E\ncollectable Apple Collectable011 one\n",
         {"Stages/Level007.stage:2: collectable type must be Cherry or Deko, not 'Apple'",
          "Stages/Level007.stage:2: collectable id must be Collectable001 to Collectable010, not "
          "'Collectable011'",
          "Stages/Level007.stage:2: collectable cell must be <row>,<column>, not 'one'"}},
        {"|S.E\ncollectable Cherry Collectable001 1,1\n",
         {"Stages/Level007.stage:2: collectable at 1,1 stands over no tile, where no zero can reach it"}},
        {"|S.E\ncollectable Cherry Collectable001 0,1\n\ncollectable Cherry Collectable001 0,2\n",
         {"Stages/Level007.stage:4: Cherry Collectable001 is already placed on line 2"}},
        {"|S.E\ncollectable Deko Collectable001 0,1 glow=yes spin=fast\n",
         {"Stages/Level007.stage:2: unknown collectable setting 'glow' (spin, shrinkTime, shrinkEase, "
          "shrinkEaseValue)",
          "Stages/Level007.stage:2: spin must be a number, not 'fast'"}},
        {"|S.E\nbillboard 1\n",
         {"Stages/Level007.stage:2: a billboard line reads: billboard <row>,<column> (fractions allowed, "
          "such as "
          "-2,1.5)"}},
        {"|S.E\nbillboard 1,1\nbillboard 2,2\n",
         {"Stages/Level007.stage:3: the billboard is already placed on line 2"}},
    };
    // Prints the stage text on a failure, since the cases have no names.
    for (const auto& c : cases) EXPECT_EQ(Errors(c.text), c.expected) << c.text;
}

// Tests the limits of size, encoding and number range, with accepted cases beside the refused
// ones: an empty expected list means the text must parse without a message.
TEST(StageFileTest, FilesBeyondTheBoundsOrNotUtf8AreRefusedAndMessagesShowControlBytes) {
    // S, 126 plain tiles and E make 128 cells. The refused row has one tile more, and its trailing
    // spaces do not count towards the 129 reported. As that row is dropped, a second message says
    // there is no board.
    const std::string wideRow = "|S" + std::string(126, '.') + "E\n";  // 128 cells: the widest allowed
    std::string tallBoard = "|S.E\n";
    for (int row = 1; row < 129; ++row) tallBoard += "|...\n";
    const struct {
        const char* name;
        // The UTF-16 texts contain zero bytes, so they are built with an explicit length; from the
        // literal alone the string would end at the first zero.
        std::string text;
        std::vector<std::string> expected;
    } cases[] = {
        {"as wide as allowed", wideRow, {}},
        {"a row too wide",
         "|S" + std::string(127, '.') + "E   \n",
         {"Stages/Level007.stage:1: the row is 129 cells wide; a board has at most 128 columns",
          "Stages/Level007.stage: no board: draw it with rows that start with '|'"}},
        {"a row too many",
         tallBoard,
         {"Stages/Level007.stage:129: a board has at most 128 rows; this is row 129"}},
        {"a file too large",
         "|S.E\n" + std::string(300'000, '#'),
         {"Stages/Level007.stage: is 300005 bytes long; a stage file holds at most 262144 bytes"}},
        {"UTF-16 with its mark",
         std::string("\xFF\xFE|\0S\0E\0", 8),
         {"Stages/Level007.stage: is not UTF-8 text (it reads as UTF-16): save it as UTF-8"}},
        {"UTF-16 without a mark",
         std::string("|\0S\0E\0", 6),
         {"Stages/Level007.stage: is not UTF-8 text (it reads as UTF-16): save it as UTF-8"}},
        {"a byte that is no UTF-8",
         "|S.E\n|.\xE9.\n",
         {"Stages/Level007.stage:2: byte 0xE9 is not UTF-8 text: save the file as UTF-8"}},
        {"a UTF-8 mark is read past", "\xEF\xBB\xBF|S.E\n", {}},
        {"control bytes are shown, not copied",
         "|S.E\n\x1B[31mred\x07\n",
         {"Stages/Level007.stage:2: unknown line '\\x1B[31mred\\x07': a line is a board row starting with "
          "'|', "
          "legend, collectable or billboard"}},
        {"numbers out of range",
         "legend t Trapdoor time=1e30 angle=99999999999\n|StE\ncollectable Cherry Collectable001 0,1 "
         "spin=-2000000\nbillboard 1e30,1\n",
         {"Stages/Level007.stage:1: angle '99999999999' is out of range: numbers in a stage file lie between "
          "-1000000 and 1000000",
          "Stages/Level007.stage:1: time '1e30' is out of range: numbers in a stage file lie between "
          "-1000000 and "
          "1000000",
          "Stages/Level007.stage:4: billboard '1e30,1' is out of range: numbers in a stage file lie between "
          "-1000000 and 1000000",
          "Stages/Level007.stage:3: spin '-2000000' is out of range: numbers in a stage file lie between "
          "-1000000 "
          "and 1000000"}},
    };
    // Prints the name and not the text, which can be hundreds of thousands of bytes long or hold
    // control bytes.
    for (const auto& c : cases) EXPECT_EQ(Errors(c.text), c.expected) << c.name;
}

// The faulty character is drawn in two rows, yet its legend error must appear once and cause no
// errors about the cells that use it. The stray Q proves that the board is still examined after a
// legend fault.
TEST(StageFileTest, AFaultyLegendEntryIsReportedOnceAndHidesNoOtherFault) {
    // The spawn point drawn with a faulty entry is not also "missing"; the stray tile still shows.
    EXPECT_EQ(Errors("legend s SpawnPoint hides=yes\n|s.EQ\n|s\n"),
              (std::vector<std::string>{"Stages/Level007.stage:1: unknown setting 'hides'",
                                        "Stages/Level007.stage:2: unknown tile 'Q'"}));
}

// Calls ParseStage directly because both halves of the result matter here: errors must come with
// no stage at all, not with a partly filled one. The wording is left to the tables above.
TEST(StageFileTest, AMalformedFileGivesNoStage) {
    const auto parse = ParseStage("|S.Q\n", "Stages/Level001.stage");
    EXPECT_FALSE(parse.stage.has_value());
    EXPECT_FALSE(parse.errors.empty());
}

}  // namespace
