/*
 * Reads pack folders from disk and checks which files are taken, which errors stop a read, and
 * what the example mod changes in the base content. The folder tests write real files into a
 * scratch folder and compare the file map or the error code that PackSource::read_dir returns. The
 * example test goes on to load its source over the base and inspects the resulting content.
 */
#include "content/pack_fields.hpp"
#include "json/writer.hpp"
#include "packs.hpp"
#include "scratch.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace sim::content {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::Key;
using namespace sim::content::fixtures;

class PackFolder : public testing::Test {
protected:
    // Binary mode keeps the bytes as given on every platform, and the temporary stream closes at
    // the end of the statement, so the file is complete before read() opens it. Writing a name
    // again replaces its text.
    void write(const std::string& name, std::string_view text) const {
        std::ofstream(folder() / name, std::ios::binary) << text;
    }

    auto read() const { return PackSource::read_dir(scratch::utf8(folder())); }
    const fs::path& folder() const { return folder_.path(); }

private:
    scratch::Folder folder_;
};

// Windows would open "Terrain.toml" for "terrain.toml", and Linux would not.
TEST_F(PackFolder, ReadsTheKnownFilesThatAreThere) {
    write("pack.toml", "id = 'x'");
    write("eras.toml", "");
    write("notes.toml", "ignored");
    write("Terrain.toml", "ignored too");
    const auto source = read();
    ASSERT_TRUE(source);
    EXPECT_THAT(source->files, ElementsAre(Key("eras.toml"), Key("pack.toml")));
    EXPECT_EQ(source->files.at("pack.toml"), "id = 'x'");

    // A folder that does not exist counts as a source without files, not as an error.
    const auto nothing = PackSource::read_dir(scratch::utf8(folder() / "missing"));
    ASSERT_TRUE(nothing);
    EXPECT_TRUE(nothing->files.empty());
}

// A folder that was looked for under another name would have no files, and fail no test but this.
TEST_F(PackFolder, TakesTheFolderInUTF8) {
    // The u8 prefix makes the path from UTF-8, whatever the platform's narrow encoding is.
    const fs::path mod = folder() / u8"módulo-ξ-日本";
    fs::create_directory(mod);
    std::ofstream(mod / "pack.toml") << "id = 'ξ'";
    const auto source = PackSource::read_dir(scratch::utf8(mod));
    ASSERT_TRUE(source);
    EXPECT_THAT(source->files, ElementsAre(testing::Pair("pack.toml", "id = 'ξ'")));

    const std::string path = scratch::utf8(folder());
    EXPECT_EQ(PackSource::read_dir(path + "\xff").error(),
              std::make_error_code(std::errc::illegal_byte_sequence));
    // Appending the NUL as a char keeps it in the string. A C interface would stop there and see
    // only the scratch folder's own path, so an error is expected instead.
    EXPECT_EQ(PackSource::read_dir(path + '\0' + "/elsewhere").error(),
              std::make_error_code(std::errc::invalid_argument));
}

TEST_F(PackFolder, FailsOnAKnownNameThatIsNoReadableText) {
    write("pack.toml", "id = 'x'");
    fs::create_directory(folder() / "terrain.toml");
    EXPECT_EQ(read().error(), std::make_error_code(std::errc::is_a_directory));
    // The directory must go, or its error could hide those of the steps below.
    fs::remove(folder() / "terrain.toml");

    // 16 MiB plus one byte, 16777217 in all, is too large.
    write("eras.toml", std::string((std::size_t{16} << 20) + 1, '#'));
    EXPECT_EQ(read().error(), std::make_error_code(std::errc::file_too_large));
    // C3 opens a two-byte sequence, but '(' is no continuation byte; C3 A9 below is a whole é.
    write("eras.toml", "name = '\xc3('");
    EXPECT_EQ(read().error(), std::make_error_code(std::errc::illegal_byte_sequence));
    write("eras.toml", "name = '\xc3\xa9'");
    EXPECT_TRUE(read());
}

TEST(ExampleMod, ChangesTheBaseContentAsItsCommentsSay) {
    const auto source = PackSource::read_dir(EXAMPLE_MOD_DIR);
    ASSERT_TRUE(source) << source.error().message();
    const Content content = load_on_base({*source});
    const Content& base = *Content::base();

    EXPECT_EQ(content.packs.at(1).id, "mountain_war");
    EXPECT_EQ(content.scenario.start_year, 1938);
    EXPECT_EQ(content.rules.training_hours, 480U);
    EXPECT_EQ(content.rules.factory_output, base.rules.factory_output);

    ASSERT_EQ(content.resources.size(), 5U);
    EXPECT_EQ(content.resources[ResourceId{4}].id, "aluminium");
    const EquipmentDef& artillery = content.equipment[EquipmentId{1}];
    EXPECT_EQ(artillery.cost, 3000U);
    // The list holds one amount per resource in index order, so the last 0 is for aluminium.
    EXPECT_EQ(json::to_text(artillery.resources), "[2,0,2,0,0]");
    EXPECT_EQ(content.equipment[EquipmentId{4}].id, "mortars");

    const BattalionDef& mountain_infantry = last(content.battalions);
    EXPECT_EQ(mountain_infantry.id, "mountain_infantry");
    EXPECT_EQ(mountain_infantry.symbol, "infantry");
    // That is 90 of equipment 0 and 12 of equipment 4, the mortars.
    EXPECT_EQ(json::to_text(mountain_infantry.equipment), "[90,0,0,0,12]");
    EXPECT_EQ(json::to_text(content.templates[0].battalions), "[6,2,0,0,0]");
    EXPECT_EQ(content.template_for(TemplateRole::Line), 0U);
    EXPECT_EQ(content.templates.back().id, "mountain_division");

    EXPECT_EQ(content.terrain[geo::Terrain::Mountains].movement, 30U);
    EXPECT_EQ(content.terrain[geo::Terrain::Mountains].defense,
              base.terrain[geo::Terrain::Mountains].defense);
    // One rule removed and one added leave the count as it was, so the checks below look for both
    // by id.
    ASSERT_EQ(content.deposits.size(), base.deposits.size());
    EXPECT_EQ(content.deposits.back().id, "hill_bauxite");
    EXPECT_EQ(content.deposits.back().resource, ResourceId{4});
    EXPECT_THAT(content.deposits,
                testing::Not(testing::Contains(testing::Field(&DepositRule::id, "plains_oil"))));
}

} // namespace
} // namespace sim::content
