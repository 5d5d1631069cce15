// Type codes shared by the net data model and the graphics: element kinds, graphic kinds and
// border states, attribute kinds and the answers of graphic removal. The element, graphic-state
// and mask values are single bits so that several kinds can be tested with one mask.
#pragma once

enum KR_ELEMENT_TYPE : unsigned {
  KR_ELEMENT_GRAPH = 1,
  KR_ELEMENT_NETCLASS = 2,
  KR_ELEMENT_NODECLASS = 4,
  KR_ELEMENT_EDGECLASS = 8,
  KR_ELEMENT_NODE = 16,
  KR_ELEMENT_EDGE = 32,
  KR_ELEMENT_ATTRIBUTE = 64,
  KR_ELEMENT_ANIMATOR = 128,
  KR_ELEMENT_METADATACLASS = 512,
  KR_ELEMENT_METADATA = 1024
};

// Answer of removing graphics from an element.
enum KR_DELETE_STATE { KR_NO_MORE_GRAPHICS = 0, KR_MORE_GRAPHICS = 1, KR_DELETE_ERROR = 2 };

enum KR_GRAPHIC_TYPE : unsigned {
  KR_GRAPHIC_NODE = 1,
  KR_GRAPHIC_METADATA = 2,
  KR_GRAPHIC_NODEVECTOR = 3,  // a node set, its own shapeless graphic
  KR_GRAPHIC_EDGE = 4,
  KR_GRAPHIC_ATTRIBUTE = 5,
  KR_GRAPHIC_ANIMATOR = 6
};

// Place of a graphic with respect to coarse-node borders. The fault-tree classes also store 257.
typedef unsigned KR_GRAPHIC_STATE;
const KR_GRAPHIC_STATE KR_STATE_NORMAL = 1;
const KR_GRAPHIC_STATE KR_STATE_COARSEBORDERTOP = 4;
const KR_GRAPHIC_STATE KR_STATE_COARSEBORDERDOWN = 8;
const KR_GRAPHIC_STATE KR_STATE_COARSENODE = 16;

enum KR_ATTRIBUTE_TYPE : int {
  KR_ATTRIBUTE_TEXT = 1,
  KR_ATTRIBUTE_NAME = 2,
  KR_ATTRIBUTE_BOOL = 3,
  KR_ATTRIBUTE_LOGIC = 4,
  KR_ATTRIBUTE_NUMBER = 5,
  KR_ATTRIBUTE_ID = 6,
  KR_ATTRIBUTE_MULTIPLICITY = 7,
  KR_ATTRIBUTE_DOUBLE = 8,
  KR_ATTRIBUTE_DOUBLEMULTIPLICITY = 9,
  KR_ATTRIBUTE_EQUATION = 10,
  KR_ATTRIBUTE_LIST = 11,
  KR_ATTRIBUTE_COLLIST = 12,
  KR_ATTRIBUTE_MARKINGDEPENDENTMULTIPLICITY = 13,
  KR_ATTRIBUTE_MARKING = 15,
  KR_ATTRIBUTE_DOUBLEMARKING = 16
};

// Kind of a click-receiving animator; data and graphic animators both use 1.
typedef int KR_ANIM_TYPE;
// Tells the animators of one element apart.
typedef int KR_DS_ANIMATOR_TYPE;
// Direction of an animation step: 0 forward, any other value backward.
typedef int KR_DIRECTION_T;
