#pragma once
// SHA-256 and HMAC-SHA-256, for the stand-in's publisher-scoped identifier.

#include <array>
#include <cstdint>
#include <span>

namespace Windows::System::Profile {

using Sha256Digest = std::array<std::uint8_t, 32>;

Sha256Digest Sha256(std::span<std::uint8_t const> message);
Sha256Digest HmacSha256(std::span<std::uint8_t const> key, std::span<std::uint8_t const> message);

}  // namespace Windows::System::Profile
