#pragma once
// The editor's single-precision angle functions. They differ from the game's on
// purpose: arcTan2 treats |x| < 0.01 as vertical, and arcSin/arcCos fail at +-1.
namespace kelvo::modeler {

namespace Arctan {
// Angle of (x, y). With addPi the result covers -pi/2..3pi/2 (a full turn),
// without it -pi/2..pi/2 (a half turn). |x| below 0.01 gives +-pi/2.
float arcTan2(float y, float x, bool addPi);
}  // namespace Arctan

namespace TrigFunctions {
// Defined for -1 < x < 1; raise an arithmetic kelvo::Error otherwise.
float arcSin(float x);
float arcCos(float x);
}  // namespace TrigFunctions

}  // namespace kelvo::modeler
