// LAYER run as scripts: each option leaves the layers (name, on, frozen, colour) and the
// current layer worked out from the replies, and U takes the whole command back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cadhost/commands/CommandDrawing.h"
#include "dbsymtab.h"

namespace {

using commandtest::CommandDrawing;
using commandtest::Reading;

// A layer as "name on|off thawed|frozen colour", with a trailing " *" on the current one.
std::vector<std::string> layerStates(AcDbDatabase& db) {
    std::vector<std::string> states;
    AcDbLayerTable* table = nullptr;
    // A table that cannot be opened gives an empty list, which the check on the setup below then
    // reports.
    if (db.getLayerTable(table, AcDb::kForRead) != Acad::eOk) return states;
    // The ids are copied so that the table can be closed before the records are opened one by one.
    const std::vector<AcDbObjectId> ids = table->recordIds();
    table->close();
    for (const AcDbObjectId& id : ids) {
        // A layer that has been erased does not count, so a list taken after U can equal the one
        // from before.
        if (id.isErased()) continue;
        Reading<AcDbLayerTableRecord> layer(id);
        std::string name;
        // Cutting each character to a char keeps ASCII names intact, which is what the cases here
        // use.
        for (const wchar_t* c = layer->getName(); *c; ++c) name += static_cast<char>(*c);
        // The flags are written independently of each other: a current layer turned off reads "0
        // off thawed 7 *".
        states.push_back(name + (layer->isOff() ? " off" : " on") +
                         (layer->isFrozen() ? " frozen " : " thawed ") +
                         std::to_string(layer->colorIndex()) + (id == db.clayer() ? " *" : ""));
    }
    return states;
}

// The list names every layer in table order, not just the ones the script touches, so an unwanted
// change to another layer fails the case too.
struct LayerCase {
    const char* name;
    const wchar_t* script;  // after two layers made: walls and doors
    std::vector<std::string> layers;
    const wchar_t* said;  // a line of the transcript, empty for none
};

// GoogleTest finds this overload by argument type and prints the case name instead of the bytes of
// the struct.
void PrintTo(const LayerCase& c, std::ostream* os) {
    *os << c.name;
}

class LayerCommand : public testing::TestWithParam<LayerCase> {};

TEST_P(LayerCommand, LeavesTheLayersAskedForAndUndoesThem) {
    const LayerCase& c = GetParam();
    CommandDrawing d;
    ASSERT_TRUE(d.run(L"LAYER\nN\nwalls,doors\n\n")) << d.transcript();
    const std::vector<std::string> before = layerStates(d.db());
    // The expected lists in the table all build on this state, so the test stops here if the setup
    // gives anything else.
    ASSERT_EQ(before, (std::vector<std::string>{"0 on thawed 7 *", "walls on thawed 7",
                                                "doors on thawed 7"}));
    ASSERT_TRUE(d.run(c.script)) << d.transcript();
    EXPECT_EQ(layerStates(d.db()), c.layers) << d.transcript();
    EXPECT_TRUE(d.said(c.said)) << d.transcript();
    // Whether to undo depends on the layers, not on the message: FreezeAllButTheCurrent prints a
    // refusal for layer 0 but freezes the other two, so it goes on to U.
    if (c.layers == before) return;  // a refusal changed nothing: U would undo the setup
    // One U has to cover the whole command, even when it ran several options, as ThawAfterFreeze
    // does with F and then T.
    ASSERT_TRUE(d.run(L"U\n")) << d.transcript();
    EXPECT_EQ(layerStates(d.db()), before) << d.transcript();
}

// Each line break is an Enter and the last empty reply ends LAYER. A prompt in between uses up a
// reply: in OffOfTheCurrentLayerAsksAndEnterKeepsItOn the first empty line after * takes the
// default No and the second ends the command. In ColorByNumberAfterARefusal 300 is refused and 42
// answers the repeated question. Capitals in WALLS and DOORS check that names match without regard
// to case.
const LayerCase kLayerCases[] = {
    {"NewAddsAfterTheOthers",
     L"LAYER\nN\nroof\n\n",
     {"0 on thawed 7 *", "walls on thawed 7", "doors on thawed 7", "roof on thawed 7"},
     L""},
    {"NewRefusesAnExistingName",
     L"LAYER\nN\nWALLS\n\n",
     {"0 on thawed 7 *", "walls on thawed 7", "doors on thawed 7"},
     L"Layer \"WALLS\" already exists."},
    {"NewRefusesAnInvalidName",
     L"LAYER\nN\na<b\n\n",
     {"0 on thawed 7 *", "walls on thawed 7", "doors on thawed 7"},
     L"Invalid layer name \"a<b\"."},
    {"SetMakesCurrent",
     L"LAYER\nS\ndoors\n\n",
     {"0 on thawed 7", "walls on thawed 7", "doors on thawed 7 *"},
     L"Current layer:  \"doors\""},
    {"SetOfAMissingLayer",
     L"LAYER\nS\nroof\n\n",
     {"0 on thawed 7 *", "walls on thawed 7", "doors on thawed 7"},
     L"Cannot find layer \"roof\"."},
    {"MakeAddsAndSets",
     L"LAYER\nM\nroof\n\n",
     {"0 on thawed 7", "walls on thawed 7", "doors on thawed 7", "roof on thawed 7 *"},
     L""},
    {"MakeOfAnExistingLayerSetsIt",
     L"LAYER\nM\nDOORS\n\n",
     {"0 on thawed 7", "walls on thawed 7", "doors on thawed 7 *"},
     L""},
    {"OffAndOnAgain",
     L"LAYER\nOFF\nwalls,doors\nON\ndoors\n\n",
     {"0 on thawed 7 *", "walls off thawed 7", "doors on thawed 7"},
     L""},
    {"OffOfTheCurrentLayerAsksAndEnterKeepsItOn",
     L"LAYER\nOFF\n*\n\n\n",
     {"0 on thawed 7 *", "walls off thawed 7", "doors off thawed 7"},
     L"Really want layer \"0\" (the CURRENT layer) off? [Yes/No] <N>: "},
    {"OffOfTheCurrentLayerOnYes",
     L"LAYER\nOFF\n0\nY\n\n",
     {"0 off thawed 7 *", "walls on thawed 7", "doors on thawed 7"},
     L"Really want layer \"0\" (the CURRENT layer) off?"},
    {"FreezeAllButTheCurrent",
     L"LAYER\nF\n*\n\n",
     {"0 on thawed 7 *", "walls on frozen 7", "doors on frozen 7"},
     L"Cannot freeze layer \"0\".  It is the CURRENT layer."},
    {"ThawAfterFreeze",
     L"LAYER\nF\nwalls,doors\nT\nwalls\n\n",
     {"0 on thawed 7 *", "walls on thawed 7", "doors on frozen 7"},
     L""},
    {"AFrozenLayerCannotBeSetCurrent",
     L"LAYER\nF\ndoors\nS\ndoors\n\n",
     {"0 on thawed 7 *", "walls on thawed 7", "doors on frozen 7"},
     L"Cannot set a frozen layer current"},
    {"ColorByName",
     L"LAYER\nC\nred\nwalls\n\n",
     {"0 on thawed 7 *", "walls on thawed 1", "doors on thawed 7"},
     L""},
    {"ColorByNumberAfterARefusal",
     L"LAYER\nC\n300\n42\ndoors,walls\n\n",
     {"0 on thawed 7 *", "walls on thawed 42", "doors on thawed 42"},
     L"Invalid color: give 1 to 255 or a color name."},
};

INSTANTIATE_TEST_SUITE_P(Options, LayerCommand, testing::ValuesIn(kLayerCases),
                         [](const testing::TestParamInfo<LayerCase>& info) {
                             // The name becomes part of the test's name, so it must be unique in
                             // the table and hold only letters, digits or underscores.
                             return std::string(info.param.name);
                         });

TEST(LayerCommandList, ShowsEveryLayerWithItsStateAndTheCurrentOne) {
    CommandDrawing d;
    // M leaves walls current, so doors can be frozen. After ? one empty reply answers the
    // listing's question and the other ends the command.
    ASSERT_TRUE(d.run(L"LAYER\nM\nwalls\nC\n1\nwalls\nN\ndoors\nF\ndoors\n?\n\n\n"))
        << d.transcript();
    // The line break right after (white) checks that layer 0 is not marked as current, since M
    // moved that mark to walls. The spacing between columns is matched exactly.
    EXPECT_TRUE(d.said(L"\"0\"                              On Thawed        7 (white)\n"))
        << d.transcript();
    EXPECT_TRUE(d.said(L"\"walls\"                          On Thawed        1 (red)  (current)"))
        << d.transcript();
    EXPECT_TRUE(d.said(L"\"doors\"                          On Frozen        7 (white)"))
        << d.transcript();
}

TEST(LayerCommandList, NewEntitiesGoOnTheLayerSetCurrent) {
    CommandDrawing d;
    // The first empty reply ends LAYER, so LINE starts as a new command with walls already
    // current.
    ASSERT_TRUE(d.run(L"LAYER\nM\nwalls\n\nLINE\n0,0\n1,1\n\n")) << d.transcript();
    Reading<AcDbEntity> line(d.entities().at(0));
    EXPECT_EQ(std::wstring(line->layer()), L"walls");
}

// ALL leaves out what lies on a frozen layer, as picks do, and takes what lies on a layer that
// is off: MOVE of ALL moves the circle on the layer that is off and not the line on the frozen
// one.
TEST(LayerCommandList, AllLeavesOutFrozenLayersAndTakesLayersThatAreOff) {
    CommandDrawing d;
    // The line is drawn on walls and the circle on doors. S 0 comes before OFF because turning off
    // doors while it is current would ask for confirmation and use up a reply meant for a later
    // prompt.
    ASSERT_TRUE(
        d.run(L"LAYER\nM\nwalls\n\nLINE\n0,0\n4,0\n\nLAYER\nM\ndoors\n\n"
              L"CIRCLE\n0,0\n1\nLAYER\nS\n0\nF\nwalls\nOFF\ndoors\n\n"
              L"MOVE\nALL\n\n0,0\n0,5\n"))
        << d.transcript();
    // Two entities exist, so a count of one shows that ALL skipped the line on the frozen layer.
    EXPECT_TRUE(d.said(L"1 found")) << d.transcript();
    Reading<AcDbLine> line(d.entities().at(0));
    EXPECT_EQ(line->startPoint(), AcGePoint3d(0, 0, 0));
    // The move from 0,0 to 0,5 takes the centre from (0,0) to (0,5), while the line's start stays
    // where it was drawn.
    Reading<AcDbCircle> circle(d.entities().at(1));
    EXPECT_EQ(circle->center(), AcGePoint3d(0, 5, 0));
}

}  // namespace
