#pragma once

namespace keyboard {
} // namespace keyboard
