#pragma once
// The geometry the beams of a group share on the screen and on paper: the four beam levels, the
// limits that keep the beam line within a stave's row, and where each piece of a member stands
// beside its head's x.

namespace vellora {

// A beam level is taken by the members shorter than its limit (a duration code), at its distance
// from the reference y towards the stems' free ends; each further beam lies 75 nearer the heads.
struct BeamLevel {
  float limit;
  double offset;
};
inline constexpr BeamLevel kBeamLevel4{4, 125};   // hemidemisemiquavers
inline constexpr BeamLevel kBeamLevel3{6, 200};   // demisemiquavers
inline constexpr BeamLevel kBeamLevel2{8, 275};   // semiquavers
inline constexpr BeamLevel kBeamLevel1{10, 350};  // the main beam, quavers

// The reference y of a stem-up group stays within the row: a highest head above 350 is taken at
// 350; one below 1125 brings the beams up to 1000. A stem-down group's lowest head is taken at
// 1050 at most.
inline constexpr double kHighestBeamReference = 350;
inline constexpr double kLowBeamReferenceLimit = 1125;
inline constexpr double kLowBeamReference = 1000;
inline constexpr double kLowestDownBeamReference = 1050;

// Where the pieces of member i stand, from its head's x (and the next member's for a segment):
// the stem; a segment joining it to the next member; the stub of the last member pointing back
// at the group; the hook pointing away from it.
struct BeamShapes {
  double stem;
  double segment_from;
  double segment_to;  // from the next member's x
  double stub_from;
  double stub_to;
  double hook_from;
  double hook_to;
};

// Stems down, the screen and the page place every piece alike.
inline constexpr BeamShapes kStemsDownShapes{-3, -2, -5, -10, -5, -2, 5};

}  // namespace vellora
