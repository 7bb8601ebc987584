// The costumes, one row each: the key that a place, the rig and the saved game name it by, and the scene
// service that dresses her in it. Depends on nothing: a reader defines SUZU_COSTUME(key, service) and
// includes this file (which undefines it again); the rig's visibility columns (RigTables.h), the costume
// services (ServiceTable.h) and a place's move (PlaceGrid.cpp) are all made from these rows.
//
// In the order of the rig's visibility columns after "at start".

// clang-format off
SUZU_COSTUME(uniform, changeToUniform)
SUZU_COSTUME(bra, changeToBra)
SUZU_COSTUME(bikini, changeToBikini)
SUZU_COSTUME(dress, changeToDress)
SUZU_COSTUME(towel, changeToTowel)
SUZU_COSTUME(tank, changeToTank)
// clang-format on

#undef SUZU_COSTUME
