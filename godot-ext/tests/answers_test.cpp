#include "saved_game.hpp"

#include <fstream>
#include <sstream>

namespace quorvel::testing {
namespace {

/// One line of the answers file: a call such as `can_build(0,6,0)` or `template_preview([6,1])`,
/// a space, and its answer as compact JSON.
struct KnownAnswer {
    std::string call;
    std::string method;
    Values arguments;
    std::string answer;
};

Values arguments_of(const std::string& list) {
    std::istringstream numbers(list.starts_with('[') ? list.substr(1, list.size() - 2) : list);
    std::vector<std::int64_t> values;
    for (std::string number; std::getline(numbers, number, ',');) {
        values.push_back(std::stoll(number));
    }
    if (list.starts_with('[')) {
        return {host::PackedInt32Array(values.begin(), values.end())};
    }
    return {values.begin(), values.end()};
}

std::vector<KnownAnswer> known_answers() {
    std::ifstream file(std::string(TEST_DATA_DIR) + "/after-orders-answers.txt");
    std::vector<KnownAnswer> answers;
    for (std::string line; std::getline(file, line);) {
        const std::size_t open = line.find('(');
        const std::size_t close = line.find(") ");
        answers.push_back({.call = line.substr(0, close + 1),
                           .method = line.substr(0, open),
                           .arguments = arguments_of(line.substr(open + 1, close - open - 1)),
                           .answer = line.substr(close + 2)});
    }
    return answers;
}

using KnownAnswers = SavedGame;

// The whole description of the base content; sea and occupied provinces, countries in several
// wars, economies with projects that get factories and projects that get none, every refusal of a
// construction, templates that can and cannot be afforded, divisions standing, marching, fighting,
// training and destroyed, armies with and without divisions and commanders.
TEST_F(KnownAnswers, AreGivenInBothForms) {
    const std::vector<KnownAnswer> answers = known_answers();
    ASSERT_EQ(answers.size(), 36U);
    for (const KnownAnswer& known : answers) {
        for (const Form form : BOTH_FORMS) {
            EXPECT_EQ(call(known.method, known.arguments, form).to_json(), known.answer)
                << known.call << " in the " << form_name(form) << " form";
        }
    }
}

} // namespace
} // namespace quorvel::testing
