/*
 * Pins down the built-in content and how packs laid over it change it. The form that is hashed is
 * compared with a stored text, and the fingerprint with a fixed number, so an unintended change to
 * either is noticed. The other tests load the base again, or with a small pack on top, and look at
 * sharing, defaults, file names, eras and lookups.
 */
#include "content/fingerprint.hpp"
#include "content/pack_fields.hpp"
#include "json/writer.hpp"
#include "packs.hpp"
#include "support/fnv1a.hpp"
#include "support/stop.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace sim::content {
namespace {

using testing::ElementsAre;
using testing::Field;
using namespace sim::content::fixtures;

std::string known_form() {
    // Read as binary, since the hash depends on every byte and converted line ends would change
    // it. A file that cannot be opened gives an empty text, which the test rejects first.
    std::ifstream file(CONTENT_TEST_DIR "/base_fingerprinted.json", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

TEST(BaseContent, HasTheKnownFormAndFingerprint) {
    const std::string known = known_form();
    ASSERT_FALSE(known.empty());

    // The form that is hashed leaves out the pack's name and the eras.
    Content hashed = *Content::base();
    hashed.packs.at(0).name.clear();
    hashed.eras.clear();
    EXPECT_EQ(json::to_text(hashed), known);

    EXPECT_EQ(Content::base()->fingerprint, 0x7ff1a95b88d2f639U);
    // The same number twice: the fingerprint is the plain hash of the stored text, not merely a
    // value that stays constant.
    EXPECT_EQ(fnv1a(known), 0x7ff1a95b88d2f639U);
}

TEST(BaseContent, IsLoadedOnceAndShared) {
    const auto first = Content::base();
    // Compares addresses: a second call must hand out the same object and not an equal one.
    EXPECT_EQ(Content::base().get(), first.get());
    EXPECT_EQ(first->packs.at(0).name, "Quorvel");
    EXPECT_EQ(first->fuel, ResourceId{1});

    const auto own = Content::load(std::array{base_source()});
    ASSERT_TRUE(own);
    EXPECT_EQ(json::to_text(*own), json::to_text(*first));
    EXPECT_EQ(outcome({base_source(), base_source()}), "content pack 'base' is installed twice");
}

TEST(BaseContent, HasTheNineFilesAndNothingElse) {
    const PackSource source = base_source();
    const auto keys = std::views::keys(source.files);
    const std::vector<std::string_view> names(keys.begin(), keys.end());
    std::vector<std::string_view> expected(PACK_FILES.begin(), PACK_FILES.end());
    // The names from the pack are expected in sorted order, so the list is sorted to match.
    std::ranges::sort(expected);
    EXPECT_EQ(names, expected);
}

TEST(BaseContent, HasItsErasInOrderWithEveryColourRole) {
    const auto& eras = Content::base()->eras;
    EXPECT_THAT(eras, ElementsAre(Field(&EraDef::start, 1900), Field(&EraDef::start, 1939),
                                  Field(&EraDef::start, 1946), Field(&EraDef::start, 1960)));
    for (const EraDef& era : eras) {
        EXPECT_EQ(era.colors.size(), 11U) << era.id;
    }
    EXPECT_EQ(eras[0].colors.at("panel"), "#ded1ad");
    EXPECT_EQ(eras[3].body_font, "res://assets/fonts/VT323-Regular.ttf");
    EXPECT_EQ(eras[3].body_size, 19U);
}

TEST(BaseContent, IsTheSameWhetherDefaultsAreLeftOutOrWrittenOut) {
    const Content written = load_on_base({mod({
        {"equipment.toml", "[[equipment]]\nid = 'trucks'\nstart_stock_per_million = 0\n"},
        {"battalions.toml", "[[battalion]]\nid = 'infantry'\narmored = false\nfuel = 0\n"},
        {"deposits.toml", ""},
    })});
    // Copied so that its list of packs can be replaced. That list is part of the fingerprint and
    // would differ even with equal definitions.
    Content base = *Content::base();
    // Only the list of packs tells them apart.
    base.packs = written.packs;
    EXPECT_EQ(fingerprint(base), written.fingerprint);
}

TEST(Content, FindsTheFirstTemplateOfARoleAndTheFirstConstructionOfAnEffect) {
    const Content content = load_on_base({mod({
        {"templates.toml", "[[template]]\nid = 'infantry_division'\nrole = 'mobile'\n"
                           "[[template]]\nid = 'a'\nname = 'A'\nrole = 'line'\nbattalions = {}\n"
                           "[[template]]\nid = 'b'\nname = 'B'\nrole = 'line'\nbattalions = {}\n"},
        {"constructions.toml", "[[construction]]\nid = 'civilian_factory'\n"
                               "effect = 'infrastructure'\n"},
    })});
    // The pack changes the role of the base's entry 0 in place. New templates follow the base's
    // three, so `a` is 3 and `b` is 4, and the earlier one is found.
    EXPECT_EQ(content.template_for(TemplateRole::Mobile), 0U);
    EXPECT_EQ(content.template_for(TemplateRole::Line), 3U);
    EXPECT_EQ(content.template_for(TemplateRole::Custom), std::nullopt);
    EXPECT_EQ(content.construction_for(ConstructionEffect::Infrastructure), ConstructionId{0});
    // The only construction with this effect was just turned into another kind, so the search
    // finds none.
    EXPECT_EQ(content.construction_for(ConstructionEffect::CivilianFactory), std::nullopt);

    EXPECT_EQ(content.terrain[geo::Terrain::Ocean].id, "ocean");
    EXPECT_EQ(content.terrain[geo::Terrain::Tundra].id, "tundra");
    // Valid ids run from 0 to 3 for equipment and from 0 to 2 for constructions; the first id past
    // the end must stop, not read on.
    EXPECT_THROW((void)content.equipment[EquipmentId{4}], Stop);
    EXPECT_THROW((void)content.constructions[ConstructionId{3}], Stop);
}

} // namespace
} // namespace sim::content
