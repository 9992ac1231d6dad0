#pragma once
// The current tool: what a click or double-click in the notation window does.

#include <cstdint>
#include <string>

namespace vellora {

namespace EditMode {
inline constexpr int16_t ModeNone = 0;
inline constexpr int16_t ModeInsert = 1;
inline constexpr int16_t ModeDelete = 2;
inline constexpr int16_t ModeChord = 3;
inline constexpr int16_t ModeTie = 4;
inline constexpr int16_t ModeBeam = 5;
inline constexpr int16_t ModeEventInfo = 6;
inline constexpr int16_t ModeAccidental = 7;
inline constexpr int16_t ModeDot = 8;
inline constexpr int16_t ModeAdd = 12;
inline constexpr int16_t ModeStaccato = 15;
inline constexpr int16_t ModeCres = 16;
inline constexpr int16_t ModeDecres = 17;
}  // namespace EditMode

// Tool_State codes beyond the event kinds: the tie/slur and beam tools insert no kind of their own.
inline constexpr int16_t TieTool = 10;
inline constexpr int16_t BeamTool = 11;

struct ToolState {
  int16_t Tool_State = 1;
  int16_t Edit_Mode = EditMode::ModeNone;
  float Duration_Code = 10;
  std::string Tool1_Key;
  int16_t Tool1_Index = 0;
  std::string Tool2_Key = "Crot";
  int16_t Tool2_Index = 0;
  int16_t Tool2_Prev_Index = 0;
  int16_t Bar_Line_Kind = 0;
  int16_t Volta_Kind = 1;
  int16_t Accidental_Tool = 0;
  bool Block_Selected = false;
  int16_t Current_Part = 0;
  int16_t Highlight_Colour = 10;
  bool Tuplet_Shift = false;
  int16_t Quantise = 8;
  // Owned by the tie and slur tool; reset with the palette.
  int16_t Slur_Click_State = 0;
  int16_t Slur_Start_Slot = 0;

  bool operator==(const ToolState&) const = default;
};

}  // namespace vellora
