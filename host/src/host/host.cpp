#include "host/host.hpp"

#include <stdexcept>

namespace host {

struct Host::State {};

Host::Host(const std::filesystem::path& /*library*/) {
    throw std::runtime_error("the host is not implemented yet");
}

Host::~Host() = default;

} // namespace host
