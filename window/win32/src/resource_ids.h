/* Resource ids shared by the C++ sources and the resource scripts. */
#ifndef ZELVO_RESOURCE_IDS_H
#define ZELVO_RESOURCE_IDS_H

#define IDI_ZELVO 1

#endif
