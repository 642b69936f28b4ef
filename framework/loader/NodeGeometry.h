// The description attributes that place, size, turn or scale a node, and whether a text for one
// holds numbers a node can take, so a damaged one is named instead of sending a button off the
// screen or shrinking it to nothing.
#pragma once

#include <string>

// True for "pos", "x", "y", "scale", "rotation", "size" and "center".
bool isGeometryProperty(const std::string& name);

// Whether the (macro-expanded) text of that property writes every number it needs, each finite
// and within ±100000: a point needs its "x" and a number on both sides, after any position
// prefixes ("frame:", "right:", ...) and for every "add:" offset; a range "a..b" needs both
// ends. The numbers are read as written, without drawing the random value of a range.
bool holdsNodeGeometry(const std::string& name, const std::string& text);

// The one line that names such a text: `where` is the element's description (describeElement).
void logDamagedGeometry(const std::string& where, const std::string& name, const std::string& value);
