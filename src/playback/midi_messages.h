#pragma once
// Short MIDI messages packed as the output takes them: status in bits 0-7, first data byte in
// bits 8-15, second in bits 16-23.

#include <cstdint>

namespace vellora {

constexpr uint32_t short_message(int status, int data1, int data2) {
  return static_cast<uint32_t>(status & 0xFF) | static_cast<uint32_t>(data1 & 0xFF) << 8 |
         static_cast<uint32_t>(data2 & 0xFF) << 16;
}
constexpr uint32_t program_change(int channel, int program) {
  return short_message(0xC0 + channel, program, 0);
}
constexpr uint32_t note_on(int channel, int value, int velocity) {
  return short_message(0x90 + channel, value, velocity);
}
constexpr uint32_t note_off(int channel, int value) { return short_message(0x80 + channel, value, 0); }

}  // namespace vellora
