/*
 * Hands the base screen the template id that switches it to its small layout.
 */
#include "pos/screens/pos_640_form_view.h"

C640PosFormView::C640PosFormView(QWidget* parent) : CPOSFrm1(kPos640FormTemplate, parent) {}
