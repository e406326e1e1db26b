/*
 * Gives a content error two forms: a sentence for people and a JSON text for programs. Both start
 * from the same variant, `cause`. The sentence comes from visiting it, the JSON from the tables of
 * names and fields at the top, which stand before `structure` because a template must be
 * specialised before the first use that would instantiate it.
 */
#include "content/error.hpp"

#include "json/writer.hpp"
#include "support/overloaded.hpp"
#include "support/text.hpp"

namespace sim::json {

using Error = content::ContentError;

// clang-format off
template <> constexpr std::string_view choice_name<Error::Cause> = "ContentError";
template <> constexpr auto fields<Error::Parse> = record("Parse",
    field("file", &Error::Parse::file),
    field("message", &Error::Parse::message));
template <> constexpr auto fields<Error::MissingManifest> = record("MissingManifest");
// The member ends in an underscore because `requires` is a C++ keyword; the JSON key does not.
template <> constexpr auto fields<Error::MissingDependency> = record("MissingDependency",
    field("pack", &Error::MissingDependency::pack),
    field("requires", &Error::MissingDependency::requires_));
template <> constexpr auto fields<Error::DependencyCycle> = record("DependencyCycle",
    field("ids", &Error::DependencyCycle::ids));
template <> constexpr auto fields<Error::DuplicatePack> = record("DuplicatePack",
    field("id", &Error::DuplicatePack::id));
template <> constexpr auto fields<Error::Invalid> = record("Invalid",
    field("message", &Error::Invalid::message));
// clang-format on

} // namespace sim::json

namespace sim::content {

// There is no catch-all handler, so a cause added to the variant does not compile until it has a
// sentence here.
std::string ContentError::text() const {
    return std::visit(
        Overloaded{
            [](const Parse& error) { return concat(error.file, ": ", error.message); },
            [](const MissingManifest&) { return concat("a content pack has no pack.toml"); },
            [](const MissingDependency& error) {
                return concat("pack '", error.pack, "' requires '", error.requires_,
                              "', which is not installed");
            },
            [](const DependencyCycle& error) {
                // The ids keep the order they have in the error: `a` and `b` end the sentence as
                // "a, b".
                return concat("content packs depend on each other: ", join(error.ids, ", "));
            },
            [](const DuplicatePack& error) {
                return concat("content pack '", error.id, "' is installed twice");
            },
            [](const Invalid& error) { return concat("invalid content: ", error.message); },
        },
        cause);
}

std::string ContentError::structure() const {
    return json::to_text(cause);
}

} // namespace sim::content
