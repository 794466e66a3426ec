#pragma once
// Numbers for parts of a position, which move and pruning tables index.
//
// Each reads one part of a piece map and sets that part from a number; the
// set functions leave the other parts of the map as they are, so a map that
// should be a position needs every part set. Solved gives 0 in every one.

#include <array>
#include <cstdint>

#include "solve/piece_map.h"

namespace vestrel::solve {

// The corners' turns: the first seven, in base 3 (the eighth follows).
inline constexpr int kTwists = 2187;
// The edges' flips: the first eleven, in base 2.
inline constexpr int kFlips = 2048;
// The edges come in three groups of four by home slot: Top's (0..3),
// Bottom's (4..7) and the middle layer's (8..11). A group's places are the
// four slots it is in and the order of its pieces there: 495 sets of slots
// times 24 orders.
inline constexpr int kGroupPlaces = 11880;
inline constexpr int kGroupOrders = 24;
inline constexpr int kSlotSets = 495;
inline constexpr int kTopGroup = 0, kBottomGroup = 1, kMiddleGroup = 2;
// The order of the corners, and of the eight edges of Top and Bottom when
// they are in Top and Bottom's slots.
inline constexpr int kCornerOrders = 40320;
inline constexpr int kEdgeOrders = 40320;

int twistOf(const PieceMap& map);
void setTwist(PieceMap& map, int twist);

int flipOf(const PieceMap& map);
void setFlip(PieceMap& map, int flip);

// The group's places: 24 * set of slots + order. The middle group's set of
// slots is 0 when they are the middle layer's slots, whatever their order.
int groupPlacesOf(const PieceMap& map, int group);
// The same from the edges' sources alone; slots holding numbers that are
// no edge of the group count as other edges'.
using EdgeSources = std::array<std::uint8_t, kEdgeCount>;
int groupPlacesOf(const EdgeSources& edgeSource, int group);
// Puts the group's pieces in their places and leaves the other slots as
// they are; true for the slots it filled.
std::array<bool, kEdgeCount> placeGroup(EdgeSources& edgeSource, int group,
                                        int places);
// Puts the group's pieces in their places and fills the other slots with
// the other pieces in order of home slot.
void setGroupPlaces(PieceMap& map, int group, int places);

int cornerOrderOf(const PieceMap& map);
void setCornerOrder(PieceMap& map, int order);

// Only for maps whose first eight slots hold the first eight edges; the
// middle layer's edges are left in place.
int edgeOrderOf(const PieceMap& map);
int edgeOrderOf(const EdgeSources& edgeSource);
void setEdgeOrder(PieceMap& map, int order);

// The rank among the orders of n elements in lexicographic order, 0 for
// ascending, of the first n values, and back; n at most 8.
int orderRank(const std::uint8_t* values, int n);
void orderFromRank(int rank, int n, std::uint8_t* values);

}  // namespace vestrel::solve
