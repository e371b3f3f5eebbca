// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The bytes of a zlib stream (RFC 1950 around RFC 1951's deflate), without a library: for the
// compressed text chunks of PNG files. Empty when the stream is damaged, its checksum fails or
// it would give more than `limit` bytes.
std::optional<std::string> Inflated(std::string_view zlib, std::size_t limit);
