#pragma once
// A list that shows a model of its own, as a file dialog's list of a folder's files does, as a
// screen reader meets it: one item for each row the list shows (the rows under its root, in the
// column it shows), which is how the list itself counts them when it tells the reader where the
// keyboard is. Qt's own table for such a list counts the rows at the top of the whole model, times
// all of the model's columns: it offers cells the list does not have (warning of each as a reader
// asks for them) and leaves out rows it has.

#include <QAccessibleInterface>
#include <QListView>

namespace vellora::qt {

// The interface for `view`, or null for a list whose rows Qt counts as the list does (a list box
// or a list of choices the front end fills).
QAccessibleInterface* list_view_accessible(QListView* view);

}  // namespace vellora::qt
