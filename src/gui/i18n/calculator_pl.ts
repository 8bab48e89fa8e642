<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl" sourcelanguage="en">
<context>
    <name>gui::CalculatorView</name>
    <message>
        <source>Copy</source>
        <translation>Skopiuj</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Wklej</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Wyświetlacz</translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation>Backspace</translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>Skróty klawiszowe</translation>
    </message>
    <message>
        <source>History</source>
        <extracomment>The display&apos;s menu: opens the History window (Ctrl+H).</extracomment>
        <translation>Historia</translation>
    </message>
</context>
<context>
    <name>gui::HistoryWindow</name>
    <message>
        <source>History</source>
        <extracomment>The History window&apos;s title: the calculations made, oldest first.</extracomment>
        <translation>Historia</translation>
    </message>
    <message>
        <source>Keep history after closing</source>
        <extracomment>A check box: whether the history is kept in a file for the next start.</extracomment>
        <translation>Zachowaj historię po zamknięciu</translation>
    </message>
    <message>
        <source>Clear history</source>
        <extracomment>A button that forgets every calculation of the history.</extracomment>
        <translation>Wyczyść historię</translation>
    </message>
    <message>
        <source>Copy result</source>
        <extracomment>An entry&apos;s menu: copies its result (&quot;15&quot; of &quot;12 + 3 = 15&quot;).</extracomment>
        <translation>Kopiuj wynik</translation>
    </message>
    <message>
        <source>Copy calculation</source>
        <extracomment>An entry&apos;s menu: copies its whole line (&quot;12 + 3 = 15&quot;).</extracomment>
        <translation>Kopiuj obliczenie</translation>
    </message>
    <message>
        <source>History cleared</source>
        <extracomment>Said by a screen reader, once, when Clear has emptied the history. For the ear: no colon or dash.</extracomment>
        <translation>Historia wyczyszczona</translation>
    </message>
    <message>
        <source>History is empty</source>
        <extracomment>Said by a screen reader when the History window opens with no calculation. For the ear: no colon or dash.</extracomment>
        <translation>Historia jest pusta</translation>
    </message>
</context>
<context>
    <name>gui::accessibility</name>
    <message>
        <source>Multiply</source>
        <translation>Mnożenie</translation>
    </message>
    <message>
        <source>Divide</source>
        <translation>Dzielenie</translation>
    </message>
    <message>
        <source>Subtract</source>
        <translation>Odejmowanie</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Dodawanie</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>Potęga</translation>
    </message>
    <message>
        <source>Cosine</source>
        <translation>Cosinus</translation>
    </message>
    <message>
        <source>Sine</source>
        <translation>Sinus</translation>
    </message>
    <message>
        <source>Logarithm</source>
        <translation>Logarytm</translation>
    </message>
    <message>
        <source>Factorial</source>
        <translation>Silnia</translation>
    </message>
    <message>
        <source>Square root or n-th root</source>
        <translation>Pierwiastek kwadratowy lub n-tego stopnia</translation>
    </message>
    <message>
        <source>Equals</source>
        <translation>Równa się</translation>
    </message>
    <message>
        <source>Decimal point</source>
        <translation>Separator dziesiętny</translation>
    </message>
</context>
<context>
    <name>engine::history</name>
    <message>
        <source>%1 plus %2</source>
        <extracomment>A sum read aloud in the history (&quot;12 + 3&quot;): %1 and %2 are the spoken operands.</extracomment>
        <translation>%1 plus %2</translation>
    </message>
    <message>
        <source>%1 minus %2</source>
        <extracomment>A difference read aloud in the history (&quot;12 - 3&quot;): %1 and %2 are the spoken operands.</extracomment>
        <translation>%1 minus %2</translation>
    </message>
    <message>
        <source>%1 times %2</source>
        <extracomment>A product read aloud in the history (&quot;12 × 3&quot;): %1 and %2 are the spoken operands.</extracomment>
        <translation>%1 razy %2</translation>
    </message>
    <message>
        <source>%1 divided by %2</source>
        <extracomment>A quotient read aloud in the history (&quot;12 ÷ 3&quot;): %1 is the spoken number divided, %2 the spoken divisor.</extracomment>
        <translation>%1 podzielić przez %2</translation>
    </message>
    <message>
        <source>%1 to the power of %2</source>
        <extracomment>A power read aloud in the history (&quot;2 ^ 8&quot;): %1 is the spoken base, %2 the spoken exponent.</extracomment>
        <translation>%1 do potęgi %2</translation>
    </message>
    <message>
        <source>%1 factorial</source>
        <extracomment>A factorial read aloud in the history (&quot;5 !&quot;): %1 is the spoken number.</extracomment>
        <translation>%1 silnia</translation>
    </message>
    <message>
        <source>sine of %1</source>
        <extracomment>A sine read aloud in the history (&quot;sin 30&quot;, in degrees): %1 is the spoken angle.</extracomment>
        <translation>sinus %1</translation>
    </message>
    <message>
        <source>cosine of %1</source>
        <extracomment>A cosine read aloud in the history (&quot;cos 30&quot;, in degrees): %1 is the spoken angle.</extracomment>
        <translation>cosinus %1</translation>
    </message>
    <message>
        <source>logarithm of %1</source>
        <extracomment>A decimal logarithm read aloud in the history (&quot;log 100&quot;): %1 is the spoken number.</extracomment>
        <translation>logarytm %1</translation>
    </message>
    <message>
        <source>%1 equals %2</source>
        <extracomment>A calculation of the history and its result read aloud: %1 is the spoken calculation (&quot;12 plus 3&quot;, &quot;fourth root of 16&quot;), %2 the spoken result (&quot;15&quot;, &quot;error, divide by zero&quot;). No colon or dash: a speech server reads them out by name.</extracomment>
        <translation>%1 równa się %2</translation>
    </message>
</context>
<context>
    <name>engine::spoken_text</name>
    <message>
        <source>%1 times ten to the %2</source>
        <extracomment>A number in exponent form read aloud: %1 is the number before the exponent, %2 the exponent (&quot;2 point 5 times ten to the minus 7&quot; for 2.5e-07).</extracomment>
        <translation>%1 razy dziesięć do potęgi %2</translation>
    </message>
    <message>
        <source>minus %1</source>
        <extracomment>A negative number or exponent read aloud: %1 is its magnitude.</extracomment>
        <translation>minus %1</translation>
    </message>
    <message>
        <source>infinity</source>
        <extracomment>The display &quot;∞&quot; read aloud.</extracomment>
        <translation>nieskończoność</translation>
    </message>
    <message>
        <source>minus infinity</source>
        <extracomment>The display &quot;-∞&quot; read aloud.</extracomment>
        <translation>minus nieskończoność</translation>
    </message>
    <message>
        <source>root of %1</source>
        <extracomment>A root whose degree is not typed yet (&quot;√16&quot;); %1 is the number under the root.</extracomment>
        <translation>pierwiastek z %1</translation>
    </message>
    <message>
        <source>square root of %1</source>
        <extracomment>&quot;²√16&quot;; %1 is the number under the root.</extracomment>
        <translation>pierwiastek kwadratowy z %1</translation>
    </message>
    <message>
        <source>cube root of %1</source>
        <extracomment>&quot;³√27&quot;; %1 is the number under the root.</extracomment>
        <translation>pierwiastek sześcienny z %1</translation>
    </message>
    <message>
        <source>fourth root of %1</source>
        <extracomment>&quot;⁴√16&quot;; %1 is the number under the root.</extracomment>
        <translation>pierwiastek czwartego stopnia z %1</translation>
    </message>
    <message>
        <source>error</source>
        <extracomment>The displays &quot;Err&quot; and &quot;Error&quot; read aloud.</extracomment>
        <translation>błąd</translation>
    </message>
    <message>
        <source>divide by zero</source>
        <extracomment>The reason of the error text &quot;Err - divide by zero&quot;.</extracomment>
        <translation>dzielenie przez zero</translation>
    </message>
    <message>
        <source>invalid input</source>
        <extracomment>The reason of the error text &quot;Err - invalid input&quot;.</extracomment>
        <translation>nieprawidłowe dane</translation>
    </message>
    <message>
        <source>overflow</source>
        <extracomment>The reason of the error text &quot;Err - overflow&quot;.</extracomment>
        <translation>przepełnienie</translation>
    </message>
    <message>
        <source>invalid factorial</source>
        <extracomment>The reason of the error text &quot;Err - invalid factorial&quot; (of a negative or fractional number).</extracomment>
        <translation>nieprawidłowa silnia</translation>
    </message>
    <message>
        <source>log domain</source>
        <extracomment>The reason of the error text &quot;Err - log domain&quot;: a logarithm of zero or less.</extracomment>
        <translation>poza dziedziną logarytmu</translation>
    </message>
    <message>
        <source>invalid root</source>
        <extracomment>The reason of the error text &quot;Err - invalid root&quot; (an even root of a negative number).</extracomment>
        <translation>nieprawidłowy pierwiastek</translation>
    </message>
    <message>
        <source>en</source>
        <extracomment>The ICU locale of your language (&quot;de&quot;, &quot;pt_BR&quot;), whose ordinal rules spell a root&apos;s degree; keep &quot;en&quot; if ICU has no ordinals for it.</extracomment>
        <translation>pl</translation>
    </message>
    <message>
        <source>%spellout-ordinal</source>
        <extracomment>The ICU rule set that spells a root&apos;s degree as the ordinal your nth-root pattern needs (&quot;%spellout-ordinal&quot;, &quot;%spellout-ordinal-feminine&quot;); &quot;%digits&quot; to say the degree in digits.</extracomment>
        <translation>%digits</translation>
    </message>
    <message>
        <source>%1 point %2</source>
        <extracomment>A number with a decimal point read aloud: %1 is the whole part, %2 the digits after the point, each on its own (&quot;2 point 5&quot;, &quot;0 point 0 5&quot;). Use your language&apos;s word for the decimal point, with no punctuation.</extracomment>
        <translation>%1 przecinek %2</translation>
    </message>
    <message>
        <source>%1 root of %2</source>
        <extracomment>A root of degree 1 or 5 to 99 (&quot;⁵√32&quot;): %1 is the degree, spelled by the ordinal rules above (&quot;fifth&quot;, &quot;twenty second&quot;; in digits with &quot;%digits&quot;), %2 the number under the root.</extracomment>
        <translation>pierwiastek stopnia %1 z %2</translation>
    </message>
    <message>
        <source>error, %1</source>
        <extracomment>An error text such as &quot;Err - overflow&quot; read aloud: %1 is the reason. No colon or dash: a speech server reads them out by name.</extracomment>
        <translation>błąd, %1</translation>
    </message>
</context>
</TS>
