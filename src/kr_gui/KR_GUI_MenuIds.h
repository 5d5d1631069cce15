// The ids of the menu entries and side-pane trees that a net contributes to its window, in one
// place: the builders, the frames that handle them and the tests use these names.
#pragma once

enum : int {
  KR_ID_SHOW_ATTRIBUTES = 12003,
  KR_ID_LAYOUT = 12005,
  KR_ID_DUPLICATE_LOGICAL = 12011,
  KR_ID_MERGE_LOGICAL = 12012,
  KR_ID_INTERACTION = 12019,
  KR_ID_CONNECTIONS = 12020,
  KR_ID_CONNECTION_FIRST = 12021,
  // The trigger entries follow at 12031, so at most ten connections get an entry.
  KR_ID_CONNECTION_LAST = 12030,
  KR_ID_TRIGGER_GENERAL = 12031,
  KR_ID_TRIGGER_SINGLE = 12032,
  KR_ID_TRIGGER_MAKRO = 12033,
  KR_ID_UNDO_ACTION = 12034,
  KR_ID_IA_CONFIGURE = 12035,
  KR_ID_IA_COMMANDS = 12036,
  KR_ID_CONVERT = 12037,
  KR_ID_GENERAL_INFO = 12038,
  KR_ID_MARKING_EDGES = 12042,
  KR_ID_ANIM_MODE = 12043,
  KR_ID_SIMULATION = 12046,
  KR_ID_DIRECT_SIMULATION = 12047,
  KR_ID_SELECT = 12054,
  KR_ID_ELEMENT_FIRST = 12055,
  // The window handles the Elements entries up to here.
  KR_ID_ELEMENT_LAST = 12154,
  KR_ID_COARSE_TREE = 12173,
  KR_ID_DECLARATION_TREE = 12174,
  KR_ID_NODESET = 12190,
  KR_ID_FOLDING = 12230,
  KR_ID_MASTER_NETS = 12231,
  KR_ID_TWIN_NETS = 12232,
  KR_ID_COLORIZE = 12233,
  KR_ID_REDUCTION = 12234,
  KR_ID_DE_MORGAN = 12237,
};
